#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec2d.h"

namespace TYG
{
    class ArchiveMemory;

    /// The texture coordinates of a textured rectangle or of one atlas entry: two points are
    /// the corners uv0 and uv1, four a quad, any other count a polygon outline.
    struct UVdata
    {
        /// The whole texture: (0, 0) to (1, 1).
        UVdata() { init(Vec2d(0.0f, 0.0f), Vec2d(1.0f, 1.0f)); }

        /// Exactly the two corners; further points are dropped.
        void init(const Vec2d& uv0, const Vec2d& uv1)
        {
            // Out of memory: the list stays as it was.
            if (!m_uvs.resize(2))
                return;
            m_uvs[0] = uv0;
            m_uvs[1] = uv1;
        }
        void setUVdata(const Vec2d& uv0, const Vec2d& uv1) { init(uv0, uv1); }

        /// The list holds at least two points.
        const Vec2d& getUV0() const { return m_uvs[0]; }
        const Vec2d& getUV1() const { return m_uvs[1]; }
        void setUV0(const Vec2d& uv) { m_uvs[0] = uv; }
        void setUV1(const Vec2d& uv) { m_uvs[1] = uv; }
        const vector<Vec2d>& getUVs() const { return m_uvs; }

        /// A u32 count, then each point. A read list that cannot fit in the bytes left, or has
        /// fewer than the two corners, sets the archive's error and keeps the list as it was.
        void serialize(ArchiveMemory& archive);

        vector<Vec2d> m_uvs;
    };
}
