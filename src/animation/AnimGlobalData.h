#pragma once

#include "core/math/Scalar.h"
#include "core/math/Vec2d.h"

namespace TYG
{
    /// The 2D frame (origin and two axes) in which an animated object's patches and
    /// polylines are placed. A plain record: the animation info keeps one and the posing
    /// code reads it.
    class AnimGlobalData
    {
    public:
        AnimGlobalData() { clear(); }

        void clear()
        {
            m_flip = false;
            m_uniformScale = true;
            m_processed = false;
            m_scaleRatio = 1.0f;
            m_origin = Vec2d(0.0f, 0.0f);
            m_xAxis = Vec2d(1.0f, 0.0f);
            m_yAxis = Vec2d(0.0f, 1.0f);
        }

        /// Turns the two axis end points into unit directions, once per clear().
        void process()
        {
            if (m_processed)
                return;
            m_xAxis -= m_origin;
            const float lx = m_xAxis.norm();
            m_xAxis = m_xAxis * (1.0f / lx);
            m_yAxis -= m_origin;
            const float ly = m_yAxis.norm();
            m_yAxis = m_yAxis * (1.0f / ly);
            m_scaleRatio = lx / ly;
            m_uniformScale = f32_Abs(m_scaleRatio - 1.0f) < 0.001f;
            m_processed = true;
        }

        // The mappings of a processed frame used by non-uniform posing: the y part of a
        // point's offset from the origin is multiplied (squash) or divided (unsquash) by
        // the scale ratio.
        Vec2d squash(const Vec2d& v) const
        {
            const Vec2d d = v - m_origin;
            return m_origin + m_xAxis * d.dot(m_xAxis) + m_yAxis * (d.dot(m_yAxis) * m_scaleRatio);
        }
        Vec2d unsquash(const Vec2d& v) const
        {
            const Vec2d d = v - m_origin;
            return m_origin + m_xAxis * d.dot(m_xAxis) + m_yAxis * (d.dot(m_yAxis) / m_scaleRatio);
        }
        Vec2d squashDir(const Vec2d& w) const
        {
            return m_xAxis * w.dot(m_xAxis) + m_yAxis * (w.dot(m_yAxis) * m_scaleRatio);
        }

        bool m_flip;          // global mirror: posing uses it as the sign -1 or +1
        bool m_uniformScale;  // the two axes have the same length within 0.001
        bool m_processed;     // process() has run since the last clear()
        float m_scaleRatio;   // length of the x axis over that of the y axis
        Vec2d m_origin;
        Vec2d m_xAxis;        // end point before process(), unit direction after
        Vec2d m_yAxis;        // end point before process(), unit direction after
    };
}
