#pragma once

#include "physics/PhysCollidable.h"

namespace TYG
{
    struct PhysBodyInitInfo;

    /// A collidable the world's pools hand out for ground and moving things. Least form: what
    /// registration and queries use; no dynamics yet.
    class PhysBody : public PhysCollidable
    {
    public:
        PhysBody() = default;

        void init(PhysShape* shape, const PhysBodyInitInfo& info);

        /// Change only while the body is out of the world.
        bool isStatic() const { return m_static; }
        void setStatic(bool isStatic) { m_static = isStatic; }
        float getWeight() const { return m_weight; }

    private:
        float m_weight = 0.0f;
        bool m_static = false;
    };
}
