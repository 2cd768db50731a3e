#pragma once

#include "core/math/Color.h"
#include "core/math/Vec2d.h"

#include <cstdint>

namespace TYG
{
    /// One stretch of a Bezier strip as the vertex shader draws it: four control points, each with
    /// its texture u along the strip and its width across, a colour at either end and the
    /// texture band across the strip.
    class BezierPatchParams
    {
    public:
        struct ControlPoint
        {
            Vec2d pos = Vec2d::Zero;
            float u = 0.0f;
            float width = 1.0f;
        };

        static constexpr uint32_t kPointCount = 4;
        /// The largest segment count a patch may ask for (the grids have 128 rows).
        static constexpr int32_t kMaxSegmentCount = 128;

        BezierPatchParams();

        /// Spreads u and width of the two inner points along the control polygon, in proportion
        /// to its legs, from those of points 0 and 3. False (nothing changed) when the polygon is
        /// shorter than 1e-5.
        bool distributeAlongLength();
        /// u of points 0 and 3 and the v band from two texture corners; rotate exchanges the axes.
        void setUV(const Vec2d& cornerA, const Vec2d& cornerB, bool rotate);

        ControlPoint m_points[kPointCount];
        Color m_startColor;
        Color m_endColor;
        float m_vCenter = 0.5f;
        float m_vHeight = 1.0f;
        int32_t m_segmentCount = -1; // rows of the grid the patch takes; -1 unset, else 1..128
    };
}
