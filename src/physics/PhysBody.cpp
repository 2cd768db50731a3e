#include "physics/PhysBody.h"

#include "physics/PhysBodyInitInfo.h"

namespace TYG
{
    void PhysBody::init(PhysShape* shape, const PhysBodyInitInfo& info)
    {
        PhysCollidable::init(shape, info.m_pos, info.m_angle, info.m_userData, info.m_collisionGroup);
        m_weight = info.m_weight;
        m_static = info.m_static;
    }
}
