#include "physics/PhysCollidable.h"

#include "physics/PhysShape.h"

namespace TYG
{
    void PhysCollidable::init(PhysShape* shape, const Vec2d& pos, float angle, const ObjectRef& userData,
                              uint32_t collisionGroup)
    {
        m_island = nullptr;
        m_userData = userData;
        m_collisionGroup = collisionGroup;
        m_shape = shape;
        m_prevPos = pos;
        m_pos = pos;
        m_angle = angle;
        m_next = nullptr;
        m_previous = nullptr;
        m_flags |= kFlagAABBDirty;
    }

    void PhysCollidable::setPos(const Vec2d& pos)
    {
        m_pos = pos;
        m_flags |= kFlagAABBDirty;
    }

    void PhysCollidable::updateAABB()
    {
        if ((m_flags & kFlagAABBDirty) == 0)
            return;
        if (m_shape != nullptr)
            m_shape->calculateAABB(m_prevPos, m_pos, m_aabb, m_angle);
        else
        {
            m_aabb = AABB(m_prevPos);
            m_aabb.grow(m_pos);
        }
        m_flags &= static_cast<uint8_t>(~kFlagAABBDirty);
    }
}
