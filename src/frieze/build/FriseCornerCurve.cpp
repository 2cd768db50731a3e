#include "core/math/Scalar.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"

namespace TYG
{
    float Frise::getCornerCurveFactor(const edgeFrieze& next, const edgeFrieze& prev) const
    {
        const float height = m_buildState != nullptr ? m_buildState->height : 1.0f;
        const float jump = f32_Abs(next.heightStart - prev.heightStop) / height;
        return f32_Max(next.scale, jump);
    }

    void Frise::getBezierCornerTangents(const edgeFrieze& prev, const edgeFrieze& next, Vec2d& control1,
                                        Vec2d& control2, float k1, float k2)
    {
        const float ratio = f32_Abs(next.cornerAngle) / kPi;
        Vec2d t1 = prev.sightNormalized;
        Vec2d t2 = -next.sightNormalized;
        // A collapsed edge has no strip side to follow: it keeps the edge's own direction.
        const bool upSide = next.cornerAngle > 0.0f;
        if (!prev.isCollapsed())
        {
            t1 = upSide ? prev.stopUp - prev.startUp : prev.stopDown - prev.startDown;
            t1.normalize();
        }
        if (!next.isCollapsed())
        {
            t2 = upSide ? next.startUp - next.stopUp : next.startDown - next.stopDown;
            t2.normalize();
        }
        control1 += t1 * (next.heightStart * ratio * k1);
        control2 += t2 * (prev.heightStop * ratio * k2);
    }
}
