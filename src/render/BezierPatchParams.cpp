#include "render/BezierPatchParams.h"

namespace TYG
{
    namespace
    {
        constexpr float kMinPolygonLength = 1e-5f;
    }

    BezierPatchParams::BezierPatchParams() : m_startColor(Color::white()), m_endColor(Color::white())
    {
        m_points[0].u = 0.0f;
        m_points[1].u = 0.25f;
        m_points[2].u = 0.75f;
        m_points[3].u = 1.0f;
    }

    bool BezierPatchParams::distributeAlongLength()
    {
        const float l0 = (m_points[1].pos - m_points[0].pos).norm();
        const float l1 = (m_points[2].pos - m_points[1].pos).norm();
        const float l2 = (m_points[3].pos - m_points[2].pos).norm();
        const float length = l0 + l1 + l2;
        if (length < kMinPolygonLength)
            return false;
        const float k = 1.0f / length;
        const float du = m_points[3].u - m_points[0].u;
        const float dw = m_points[3].width - m_points[0].width;
        m_points[1].u = m_points[0].u + l0 * du * k;
        m_points[2].u = m_points[3].u - l2 * du * k;
        m_points[1].width = m_points[0].width + l0 * dw * k;
        m_points[2].width = m_points[3].width - l2 * dw * k;
        return true;
    }

    void BezierPatchParams::setUV(const Vec2d& cornerA, const Vec2d& cornerB, bool rotate)
    {
        if (!rotate)
        {
            m_points[0].u = cornerA.x();
            m_points[3].u = cornerB.x();
            m_vCenter = (cornerA.y() + cornerB.y()) * 0.5f;
            m_vHeight = cornerB.y() - cornerA.y();
        }
        else
        {
            m_points[0].u = cornerA.y();
            m_points[3].u = cornerB.y();
            m_vCenter = (cornerA.x() + cornerB.x()) * 0.5f;
            m_vHeight = cornerB.x() - cornerA.x();
        }
    }
}
