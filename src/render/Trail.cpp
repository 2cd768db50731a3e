#include "render/Trail.h"

#include "core/math/AABB.h"
#include "core/math/Scalar.h"
#include "render/GFXAdapter.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/Trail_Template.h"

namespace TYG
{
    namespace
    {
        constexpr float kMinNormalSqr = 0.001f;
        constexpr float kMinBlendedNormalSqr = 0.00001f;
        constexpr float kMinTesselateLen = 0.00001f;

        float distance(const Vec3d& a, const Vec3d& b)
        {
            const Vec3d d = b - a;
            return f32_Sqrt(d.x() * d.x() + d.y() * d.y() + d.z() * d.z());
        }

        // Uniform Catmull-Rom on the segment p1 to p2, t in 0..1.
        Vec3d catmullRom(const Vec3d& p0, const Vec3d& p1, const Vec3d& p2, const Vec3d& p3, float t)
        {
            const float t2 = t * t;
            const float t3 = t2 * t;
            const auto axis = [&](float a, float b, float c, float d) {
                return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                               (3.0f * b - a - 3.0f * c + d) * t3);
            };
            return Vec3d(axis(p0.x(), p1.x(), p2.x(), p3.x()), axis(p0.y(), p1.y(), p2.y(), p3.y()),
                         axis(p0.z(), p1.z(), p2.z(), p3.z()));
        }
    }

    const GFX_MATERIAL* Trail::getMaterial() const
    {
        return m_template != nullptr ? &m_template->getMaterial() : nullptr;
    }

    // The ring as allocated: a trail whose template changed, or that was never initialised, never
    // indexes past it.
    uint32_t Trail::frameCount() const
    {
        return m_points.size();
    }

    uint32_t Trail::before(uint32_t i) const
    {
        const uint32_t nb = frameCount();
        return (i + nb - 1) % nb;
    }

    float Trail::pointSize() const
    {
        float size = 1.0f;
        if (m_is2D)
        {
            const GFXAdapter* adapter = GFXAdapter::getptr();
            size = adapter != nullptr ? static_cast<float>(adapter->getScreenHeight()) : 1.0f;
        }
        return size * m_thicknessScale;
    }

    void Trail::initFromTemplate()
    {
        if (m_template == nullptr)
            return;
        m_color = m_template->getInitColor();
        m_points.resize(m_template->getNBFrames());
        for (uint32_t i = 0; i < m_points.size(); ++i)
            m_points[i].life = 0;
        // A ring made smaller must not leave positions counted past its end.
        if (m_count > m_points.size())
            m_count = m_points.size();
        if (m_newest >= static_cast<int32_t>(m_points.size()))
            m_newest = m_points.size() != 0 ? static_cast<int32_t>(m_points.size()) - 1 : -1;
    }

    void Trail::addPoint(const Vec3d& pos, float angle)
    {
        const uint32_t nb = frameCount();
        if (nb == 0 || m_template == nullptr)
            return;
        const float maxLen = m_template->getTesselateMaxLen();
        const float minLen = m_template->getTesselateMinLen();
        bool subdivided = false;
        if (maxLen != Trail_Template::kNoTesselation && maxLen > kMinTesselateLen && m_count >= 3)
        {
            const uint32_t newest = static_cast<uint32_t>(m_newest);
            const uint32_t prev = before(newest);
            const uint32_t prev2 = before(prev);
            const float d = distance(m_points[prev].pos, m_points[newest].pos);
            if (d > maxLen)
            {
                const Vec3d p0 = m_points[prev2].pos;
                const Vec3d p1 = m_points[prev].pos;
                const Vec3d p2 = m_points[newest].pos;
                removeNewestPoint();
                // The ring keeps nb positions: more in-between points would only push each other out,
                // and a teleport's distance would ask for millions of them.
                const float step = 1.0f / (d / maxLen + 1.0f);
                for (uint32_t i = 1; i <= nb; ++i)
                {
                    const float t = static_cast<float>(i) * step;
                    if (!(t < 1.0f))
                        break;
                    insertPoint(catmullRom(p0, p1, p2, pos, t), 0.0f);
                }
                insertPoint(p2, 0.0f);
                subdivided = true;
            }
        }
        if (!subdivided && minLen > 0.0f && m_count >= 2)
        {
            const uint32_t prev = before(static_cast<uint32_t>(m_newest));
            if (distance(m_points[prev].pos, pos) < minLen)
                removeNewestPoint();
        }
        insertPoint(pos, angle);
    }

    void Trail::removeNewestPoint()
    {
        if (m_count == 0)
            return;
        m_newest = static_cast<int32_t>(before(static_cast<uint32_t>(m_newest)));
        --m_count;
    }

    void Trail::insertPoint(const Vec3d& pos, float angle)
    {
        const uint32_t nb = frameCount();
        const float size = pointSize();
        const uint32_t newest = static_cast<uint32_t>(m_newest + 1) % nb;
        m_newest = static_cast<int32_t>(newest);
        if (m_count < nb)
            ++m_count;
        TrailPoint& p = m_points[newest];
        p.pos = pos;
        p.life = static_cast<int32_t>(nb);

        if (m_count == 1)
        {
            p.normal = Vec2d(f32_Cos(angle), f32_Sin(angle)).getPerpendicular();
        }
        else
        {
            TrailPoint& q = m_points[before(newest)];
            Vec2d normal = Vec2d(p.pos.x() - q.pos.x(), p.pos.y() - q.pos.y()).getPerpendicular();
            if (normal.sqrnorm() < kMinNormalSqr)
            {
                removeNewestPoint();
                return;
            }
            normal.normalize();
            normal += (q.normal - normal) * f32_Clamp(m_template->getTrailBlending(), 0.0f, 1.0f);
            if (normal.sqrnorm() < kMinBlendedNormalSqr)
                normal = q.normal;
            // Neighbours facing apart would twist the ribbon: both take the turned normal.
            if (normal.dot(q.normal) < 0.0f)
            {
                normal = -normal;
                normal.normalize();
                q.normal = normal;
            }
            p.normal = normal;
        }
        p.normal.normalize();
        p.thickness = size * m_template->getThicknessBegin();
        p.alpha = m_template->getAlphaBegin();
        p.uv0 = Vec2d(0.0f, 0.0f);
        p.uv1 = Vec2d(0.0f, 1.0f);
    }

    void Trail::updatePoints()
    {
        if (m_count == 0 || m_template == nullptr)
            return;
        const uint32_t fixed = m_template->getFixTrailLenght();
        const float k = 1.0f / static_cast<float>(fixed != 0 ? fixed : m_count);
        const float size = pointSize();
        const float thicknessBegin = m_template->getThicknessBegin();
        const float thicknessStep = (m_template->getThicknessEnd() - thicknessBegin) * k;
        const float alphaBegin = m_template->getAlphaBegin();
        const float alphaStep = (m_template->getAlphaEnd() - alphaBegin) * k;
        uint32_t index = static_cast<uint32_t>(m_newest);
        for (uint32_t h = 1; h < m_count; ++h)
        {
            index = before(index);
            TrailPoint& p = m_points[index];
            if (m_ageing)
                --p.life;
            if (p.life <= 0)
                break;
            const float along = static_cast<float>(h);
            p.thickness = size * thicknessBegin + thicknessStep * along;
            p.alpha = alphaBegin + alphaStep * along;
            p.uv0.x() = k * along;
            p.uv1.x() = k * along;
        }
    }

    void Trail::growAABB(AABB& box) const
    {
        if (m_count == 0)
            return;
        uint32_t index = static_cast<uint32_t>(m_newest);
        for (uint32_t taken = 0; taken < m_count; ++taken, index = before(index))
        {
            const TrailPoint& p = m_points[index];
            if (p.life <= 0)
                continue;
            const Vec2d centre(p.pos.x(), p.pos.y());
            const Vec2d half = p.normal * (p.thickness * 0.5f);
            box.grow(centre - half);
            box.grow(centre + half);
        }
    }

    void Trail::setColor(const Color& color)
    {
        m_useSetColor = true;
        m_setColorValue = color;
        m_color = color;
    }

    void Trail::applyFadeColor(const Color& c)
    {
        const Color base = m_useSetColor || m_template == nullptr ? m_setColorValue : m_template->getInitColor();
        m_color = base * c;
    }

    void Trail::startFade()
    {
        if (m_template != nullptr)
            m_fadeTime = m_template->getTrailFadingTime();
    }

    bool Trail::updateFade(float dt)
    {
        if (m_template == nullptr)
            return false;
        m_fadeTime -= dt;
        // A template without a fading time has nothing to fade: the fade is over at once.
        const float fadingTime = m_template->getTrailFadingTime();
        const float ratio = fadingTime > 0.0f ? m_fadeTime / fadingTime : -1.0f;
        if (ratio < 0.0f)
            return false;
        applyFadeColor(Color(ratio, 1.0f, 1.0f, 1.0f));
        return true;
    }

    void Trail::clear()
    {
        m_count = 0;
        for (uint32_t i = 0; i < m_points.size(); ++i)
            m_points[i].life = 0;
        if (m_template != nullptr)
            m_color = m_template->getInitColor();
    }

    void Trail::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                           float distance)
    {
        if (m_count < 2 || adapter == nullptr || m_template == nullptr)
            return;
        m_vertices.clear();
        m_vertices.reserve(2 * m_count);
        const float targetHeight = context.getRenderTargetSize().y;
        uint32_t index = static_cast<uint32_t>(m_newest);
        for (uint32_t taken = 0; taken < m_count && m_points[index].life > 0; ++taken, index = before(index))
        {
            const TrailPoint& p = m_points[index];
            const float halfWidth = p.thickness * 0.5f;
            const Vec3d half(p.normal.x() * halfWidth, p.normal.y() * halfWidth, 0.0f);
            Vec3d first = p.pos - half;
            Vec3d second = p.pos + half;
            if (m_is2D)
            {
                first.setY(targetHeight - first.y());
                second.setY(targetHeight - second.y());
            }
            m_vertices.push_back(first);
            m_vertices.push_back(second);
        }

        Color colour = m_color;
        colour.setAlpha(colour.getAlpha() * m_alphaMultiplier);
        adapter->setPrimitiveParamColors(getCommonParam(), context);
        PrimitiveContext primitive(&context, &getCommonParam(), signedDistance, depth, distance);
        adapter->drawTrail3D(primitive, m_template, colour, m_vertices, m_template->getAlphaBegin(),
                             m_template->getAlphaEnd(), m_template->getFadeLength());
    }
}
