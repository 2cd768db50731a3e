#include "world/DepthRange.h"

#include <cfloat>
#include <cmath>

namespace TYG
{
    DepthRange::DepthRange() : m_referenceDepth(FLT_MAX) {}

    // Summed in double: in float, z + 0.5 rounds up for depths just below a half
    // (0.49999997 + 0.5 gives 1), and the range would not hold the depth it was built from.
    DepthRange::DepthRange(float z) : m_referenceDepth(static_cast<float>(std::floor(static_cast<double>(z) + 0.5))) {}

    // Bounds in double for the same reason: reference +- 0.5 is exact there at any depth.
    bool DepthRange::contains(float z) const
    {
        const double reference = m_referenceDepth;
        return reference - 0.5 <= z && z < reference + 0.5;
    }
}
