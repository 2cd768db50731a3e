#include "animation/RenderInTextureData.h"

#include "core/math/Vec3d.h"
#include "render/Camera.h"
#include "render/RenderTarget.h"
#include "render/View.h"

#include <algorithm>
#include <cmath>

namespace TYG
{
    namespace
    {
        // Toward zero after adding a half; negative and NaN give 0, the rest saturates.
        uint32_t roundToUnsigned(float v)
        {
            const float r = v + 0.5f;
            if (!(r > 0.0f))
                return 0;
            if (r >= 4294967040.0f)
                return UINT32_MAX;
            return static_cast<uint32_t>(r);
        }

        float snapToPixelCentre(float v) { return std::floor(v + 0.5f) + 0.5f; }

        // A zero extent leaves the box as it is rather than spreading NaN through it.
        float safeRatio(float num, float den) { return den != 0.0f ? num / den : 1.0f; }
    }

    RenderInTextureData::~RenderInTextureData()
    {
        if (m_renderTarget != nullptr)
        {
            m_material.getTextureSet().releaseTextures();
            RenderTarget::release(m_renderTarget);
            m_renderTarget = nullptr;
        }
    }

    bool RenderInTextureData::fitRenderInTexture(View& view)
    {
        Quad3DPrimImpostor& q = m_quad;
        const Camera* camera = view.getCamera();
        const bool lookingAlongZ =
            camera != nullptr && std::fabs(camera->getLookAtDir().x()) < 0.001f && std::fabs(camera->getLookAtDir().y()) < 0.001f;
        if (lookingAlongZ)
        {
            const float halfW = q.m_size.x() * 0.5f;
            const float halfH = q.m_size.y() * 0.5f;
            Vec3d a;
            Vec3d b;
            view.compute3DTo2D(Vec3d(q.m_pos.x() - halfW, q.m_pos.y() - halfH, q.m_pos.z()), a);
            view.compute3DTo2D(Vec3d(q.m_pos.x() + halfW, q.m_pos.y() + halfH, q.m_pos.z()), b);
            const float viewportWidth = static_cast<float>(view.getViewport().m_width);
            const float viewportHeight = static_cast<float>(view.getViewport().m_height);
            // Screen y grows downwards: a is the lower left corner, b the upper right one.
            if (a.x() > viewportWidth || b.x() < 0.0f || b.y() > viewportHeight || a.y() < 0.0f)
                return false;
            a.setX(std::max(a.x(), 0.0f));
            b.setX(std::min(b.x(), viewportWidth));
            b.setY(std::max(b.y(), 0.0f));
            a.setY(std::min(a.y(), viewportHeight));
            a.setX(snapToPixelCentre(a.x()));
            a.setY(snapToPixelCentre(a.y()));
            b.setX(snapToPixelCentre(b.x()));
            b.setY(snapToPixelCentre(b.y()));
            Vec3d worldA;
            Vec3d worldB;
            view.unprojectScreenPoint(a, worldA);
            view.unprojectScreenPoint(b, worldB);

            const Vec2d boxSize = m_box.getMax() - m_box.getMin();
            const Vec2d ratio(safeRatio(boxSize.x(), q.m_size.x()), safeRatio(boxSize.y(), q.m_size.y()));
            q.m_size = Vec2d(worldB.x() - worldA.x(), worldB.y() - worldA.y());
            q.m_pos = Vec3d((worldB.x() + worldA.x()) * 0.5f, (worldB.y() + worldA.y()) * 0.5f,
                            (worldB.z() + worldA.z()) * 0.5f);
            const Vec2d half = q.m_size * 0.5f;
            m_box = AABB((-half) * ratio, half * ratio);

            Vec3d far;
            Vec3d origin;
            view.compute3DTo2D(Vec3d(q.m_size.x(), q.m_size.y(), q.m_pos.z()), far);
            view.compute3DTo2D(Vec3d(0.0f, 0.0f, q.m_pos.z()), origin);
            const float dx = far.x() - origin.x();
            const float dy = -(far.y() - origin.y());
            if (dx <= static_cast<float>(m_maxWidth) && dy <= static_cast<float>(m_maxHeight))
            {
                m_usedWidth = roundToUnsigned(std::fabs(dx));
                m_usedHeight = roundToUnsigned(std::fabs(dy));
                // V over maxWidth too: the impostor's texture coordinates are kept square.
                const float scale = m_maxWidth != 0 ? 1.0f / static_cast<float>(m_maxWidth) : 0.0f;
                q.m_uvData.setUVdata(Vec2d(0.0f, 0.0f), Vec2d(static_cast<float>(m_usedWidth) * scale,
                                                              static_cast<float>(m_usedHeight) * scale));
                return true;
            }
        }

        // The area holds the quad at its aspect, both sides derived from maxWidth. A height above
        // maxHeight would draw past the usable area: it is cut to maxHeight, and V then ends at
        // the last row drawn, measured over maxWidth as on screen, so the whole scene still shows.
        const float w = q.m_size.x();
        const float h = q.m_size.y();
        Vec2d uv1;
        uint32_t usedHeight = 0;
        if (w > h)
        {
            const float aspect = h / w;
            uv1 = Vec2d(1.0f, aspect);
            m_usedWidth = m_maxWidth;
            usedHeight = roundToUnsigned(static_cast<float>(m_maxWidth) * aspect);
        }
        else
        {
            const float aspect = h != 0.0f ? w / h : 0.0f;
            uv1 = Vec2d(aspect, 1.0f);
            m_usedWidth = roundToUnsigned(static_cast<float>(m_maxWidth) * aspect);
            usedHeight = m_maxWidth;
        }
        if (usedHeight > m_maxHeight)
        {
            usedHeight = m_maxHeight;
            uv1.y() = static_cast<float>(usedHeight) / static_cast<float>(m_maxWidth);
        }
        m_usedHeight = usedHeight;
        q.m_uvData.setUVdata(Vec2d(0.0f, 0.0f), uv1);
        return true;
    }
}
