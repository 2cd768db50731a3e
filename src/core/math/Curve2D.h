#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Curve2DControlPoint.h"

#include <cstdint>

namespace TYG
{
    /// Cubic Hermite curve over control points ordered by increasing x within [0, 1].
    class Curve2D
    {
    public:
        /// Hermite value at t clamped to [0, 1]; 0 when no segment holds t (fewer than two
        /// points, or t beyond every x). Segments of zero width are skipped.
        float getValue(float t) const;

        bool addPoint(const Curve2DControlPoint& point) { return m_points.push_back(point); }
        vector<Curve2DControlPoint>& getPoints() { return m_points; }
        const vector<Curve2DControlPoint>& getPoints() const { return m_points; }

        /// Object group: the vector of control points.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        vector<Curve2DControlPoint> m_points;
    };
}
