#include "core/math/LogisticParams.h"

#include "core/serialize/CSerializerObject.h"

// Factory records and object groups count these sizes.
static_assert(sizeof(TYG::BaseCurveParams) == 72 && sizeof(TYG::LogisticParams) == 80, "object sizes");

#include <cmath>

namespace TYG
{
    namespace
    {
        // e as the float the curve was written with, widened to double.
        constexpr double kE = double(2.7182817f);

        struct LogisticConstants
        {
            float lo;  // the curve at u = 0
            float hi;  // the curve at u = 1
            float inv; // 1 / (hi - lo)
        };

        const LogisticConstants& logisticConstants()
        {
            // Function-local static: computed once, thread-safe.
            static const LogisticConstants constants = [] {
                LogisticConstants c;
                c.lo = static_cast<float>(1.0 / (1.0 + std::pow(kE, 6.0)));
                c.hi = static_cast<float>(1.0 / (1.0 + std::pow(kE, -6.0)));
                c.inv = 1.0f / (c.hi - c.lo);
                return c;
            }();
            return constants;
        }
    }

    float LogisticParams::evaluate(float x) const
    {
        const LogisticConstants& c = logisticConstants();
        const float s = 12.0f * x - 6.0f;
        double y = double(m_logisticScale) / (1.0 + std::pow(kE, -double(s)));
        // lo is subtracted after the scale, not before: the small offset is part of the data's curve.
        y = y * double(c.inv) - double(c.lo);
        return static_cast<float>(y);
    }

    float LogisticParams::getCurveLength() const
    {
        return 2.0f * (m_inMax - m_inMin);
    }

    void LogisticParams::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass("BaseCurveParams", flags);
        BaseCurveParams::SerializeImpl(serializer, flags);
        serializer->endSuperClass("BaseCurveParams", flags);
    }
}
