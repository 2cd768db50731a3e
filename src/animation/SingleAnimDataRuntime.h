#pragma once

#include "core/containers/Fwd.h"
#include "core/math/Color.h"
#include "core/math/Transform3d.h"

#include <cstdint>

namespace TYG
{
    class AnimMeshVertex;
    class StringID;

    /// One shown instance of anim mesh vertex data: which animation and frame, its colour, its
    /// placement and an optional UV-redirect table. A plain record, copied by value; it names
    /// the animation by index, the data pointer travels beside it.
    class SingleAnimDataRuntime
    {
    public:
        using UVRedirect = SafeArray<uint32_t>;

        SingleAnimDataRuntime();

        uint32_t getFrame() const { return m_frame; }
        /// Wrapped modulo the animation's frame count wherever it is used.
        void setFrame(uint32_t frame) { m_frame = frame; }
        uint32_t getAnim() const { return m_anim; }
        /// Also sets the frame back to 0.
        void setAnim(uint32_t anim)
        {
            m_anim = anim;
            m_frame = 0;
        }
        /// The named animation of data; animation 0 when data is null or the name is absent.
        void setAnimByName(const AnimMeshVertex* data, const StringID& name);

        const Color& getColor() const { return m_color; }
        void setColor(const Color& color) { m_color = color; }

        const Transform3d& getTransform3d() const { return m_transform3d; }
        void setTransform3d(const Transform3d& transform) { m_transform3d = transform; }
        void setTransform3dFrom(const Vec3d& pos, float angle, const Vec2d& scale, bool flip)
        {
            m_transform3d.setFrom(pos, angle, scale, flip);
        }
        void setTransform3dFrom(const Vec3d& pos, const Vec2d& direction, const Vec2d& scale, bool flip)
        {
            m_transform3d.setFrom(pos, direction, scale, flip);
        }

        /// Not owned: copies share it and its owner keeps it alive while the instance uses it.
        /// Null: no redirect.
        const UVRedirect* getUVRedirectPtr() const { return m_uvRedirectPtr; }
        void setUVRedirectPtr(const UVRedirect* table) { m_uvRedirectPtr = table; }

    private:
        uint32_t m_frame = 0;
        uint32_t m_anim = 0;
        const UVRedirect* m_uvRedirectPtr = nullptr; // uvIndex -> UV index used
        Color m_color;
        Transform3d m_transform3d;
    };
}
