#pragma once

#include "core/math/Matrix44.h"
#include "core/math/Vec3d.h"
#include "render/GFXAdapter.h"
#include "render/Viewport.h"

namespace TYG
{
    /// The draw path the device adapters share, between GFXAdapter and a device class, which
    /// passes itself as Adapter so shared code can call the device without the virtual table.
    /// The projection statics read nothing of the adapter and serve callers with no device too.
    template <class Adapter>
    class GFXAdapter_Common : public GFXAdapter
    {
    public:
        /// Pixels with y downwards; z in the viewport's depth range. A point with w == 0 lands on
        /// the viewport's centre at its min z.
        static void compute3DTo2D(const Adapter*, Vec3d& out, const Vec3d& point, const Viewport& viewport,
                                  const simd_tyg::Matrix44& worldToProj)
        {
            const simd_tyg::Vector4 p = transform(worldToProj, point.x(), point.y(), point.z());
            const float inverse = p.w != 0.0f ? 1.0f / p.w : 0.0f;
            const float nx = p.x * inverse;
            const float ny = p.y * inverse;
            const float nz = p.z * inverse;
            out.set(static_cast<float>(viewport.m_x) + static_cast<float>(viewport.m_width) * (1.0f + nx) * 0.5f,
                    static_cast<float>(viewport.m_y) + static_cast<float>(viewport.m_height) * (1.0f - ny) * 0.5f,
                    viewport.m_minZ + nz * (viewport.m_maxZ - viewport.m_minZ));
        }

        /// The inverse of compute3DTo2D given the inverse matrix. A viewport of zero width or
        /// height unprojects onto the view axis.
        static void compute2DTo3D(const Adapter*, Vec3d& out, const Vec3d& screen, const Viewport& viewport,
                                  const simd_tyg::Matrix44& projToWorld)
        {
            float nx = 0.0f;
            float ny = 0.0f;
            if (viewport.m_width != 0 && viewport.m_height != 0)
            {
                nx = 2.0f * (screen.x() - static_cast<float>(viewport.m_x)) / static_cast<float>(viewport.m_width) - 1.0f;
                ny = 1.0f - 2.0f * (screen.y() - static_cast<float>(viewport.m_y)) / static_cast<float>(viewport.m_height);
            }
            const float nz = (screen.z() - viewport.m_minZ) / (viewport.m_maxZ - viewport.m_minZ);
            const simd_tyg::Vector4 p = transform(projToWorld, nx, ny, nz);
            const float inverse = p.w != 0.0f ? 1.0f / p.w : 0.0f;
            out.set(p.x * inverse, p.y * inverse, p.z * inverse);
        }

    private:
        // Row vector (x, y, z, 1) times m.
        static simd_tyg::Vector4 transform(const simd_tyg::Matrix44& m, float x, float y, float z)
        {
            return m.getRow(3) + m.getRow(0) * x + m.getRow(1) * y + m.getRow(2) * z;
        }
    };
}
