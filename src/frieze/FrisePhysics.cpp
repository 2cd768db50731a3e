#include "frieze/Frise.h"

#include "application/Singletons.h"
#include "core/containers/FixedArray.h"
#include "core/string/String8.h"
#include "frieze/FriseRecords.h"
#include "physics/GameMaterial_Template.h"
#include "physics/PhysBody.h"
#include "physics/PhysBodyInitInfo.h"
#include "physics/PhysShapeCircle.h"
#include "physics/PhysShapeMovingPolyline.h"
#include "physics/PhysShapePolyline.h"
#include "physics/PhysWorld.h"
#include "physics/SCollidableContact.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kDefaultCollisionGroup = 2;
        constexpr uint32_t kConnectFilter = 2;
        constexpr float kConnectRadius = 0.1f;
        // The float just above 0.01: ends closer than 0.1 join.
        constexpr float kConnectDistanceSq = 0.010000001f;

        PhysWorld* getPhysWorld()
        {
            const Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getPhysWorld() : nullptr;
        }

        // A frieze polyline other than self named by the contact; null for anything else.
        PolyLine* getContactFriezePolyline(const SCollidableContact& contact, const PolyLine* self)
        {
            // The body's owner is the polyline it stands for.
            BaseObject* object = contact.collidableOwner.getObject();
            PolyLine* other = object != nullptr ? object->DynamicCast<PolyLine>(PolyLine::GetClassCRCStatic()) : nullptr;
            if (other == nullptr || other == self || other->getOwnerFrise() == nullptr || other->isLooping())
                return nullptr;
            return other;
        }
    }

    void Frise::createCollisionData()
    {
        // A record held now would be lost with its polylines and bodies.
        deleteCollisionData();
        m_collisionData = new (MemoryId::ID_FRIEZE) CollisionData;
    }

    void Frise::registerCollisionPolyline(PolyLine* polyline)
    {
        if (polyline == nullptr)
            return;
        if (polyline->getPhysShape() == nullptr)
        {
            PhysShape* shape = nullptr;
            if (m_movingCollision)
                shape = new (MemoryId::ID_PHYSICS) PhysShapeMovingPolyline(polyline);
            else
                shape = new (MemoryId::ID_PHYSICS) PhysShapePolyline(polyline);
            polyline->setPhysShape(shape);
        }

        uint32_t group = kDefaultCollisionGroup;
        if (polyline->getVectorsCount() > 0)
        {
            const GameMaterial_Template* material = polyline->getEdgeAt(0).getGameMaterialTemplate();
            if (material != nullptr && material->getCollisionGroup() != 0)
                group = material->getCollisionGroup();
        }

        PhysWorld* world = getPhysWorld();
        if (world == nullptr)
            return;
        // A body held from an earlier registration would stay taken from the pools.
        if (PhysBody* old = polyline->getPhysBody())
        {
            world->deallocBody(old);
            polyline->setPhysBody(nullptr);
        }
        PhysBodyInitInfo info;
        info.m_static = true;
        info.m_pos = Vec2d::Zero;
        info.m_angle = 0.0f;
        info.m_weight = 1.0f;
        info.m_userData = polyline->getRef();
        info.m_collisionGroup = group;
        polyline->setPhysBody(world->allocBody(polyline->getPhysShape(), info, String8()));
    }

    void Frise::connectCollisionPolylines()
    {
        PhysWorld* world = getPhysWorld();
        if (m_collisionData == nullptr || world == nullptr)
            return;
        PhysShapeCircle circle(kConnectRadius);
        FixedArray<SCollidableContact, 31> contacts;
        const float depth = getDepth();
        const vector<PolyLine*, MemoryId::ID_VECTOR>& polylines = m_collisionData->m_worldPolylines;
        for (uint64_t p = 0; p < polylines.size(); ++p)
        {
            PolyLine* polyline = polylines[p];
            if (polyline == nullptr || polyline->isLooping())
                continue;
            const uint32_t count = polyline->getPosCount();
            if (count == 0)
                continue;

            if (polyline->getPrevious() == nullptr)
            {
                const Vec2d start = polyline->getPosAt(0);
                contacts.clear();
                world->queryBodyContacts(start, start, &circle, kConnectFilter, contacts, 0.0f, depth);
                for (const SCollidableContact& contact : contacts)
                {
                    if (contact.edgeIndex == -1)
                        continue;
                    PolyLine* other = getContactFriezePolyline(contact, polyline);
                    if (other == nullptr || other->getNext() != nullptr)
                        continue;
                    const uint32_t otherCount = other->getPosCount();
                    if (otherCount <= 1 || contact.edgeIndex != static_cast<int32_t>(otherCount) - 2)
                        continue;
                    const Vec2d end = other->getPosAt(otherCount - 1);
                    if ((start - end).sqrnorm() < kConnectDistanceSq)
                    {
                        polyline->getConnection().setPrevious(other, end);
                        break;
                    }
                }
            }

            if (polyline->getNext() == nullptr)
            {
                const Vec2d end = polyline->getPosAt(count - 1);
                contacts.clear();
                world->queryBodyContacts(end, end, &circle, kConnectFilter, contacts, 0.0f, depth);
                for (const SCollidableContact& contact : contacts)
                {
                    if (contact.edgeIndex != 0)
                        continue;
                    PolyLine* other = getContactFriezePolyline(contact, polyline);
                    if (other == nullptr || other->getPrevious() != nullptr || other->getPosCount() == 0)
                        continue;
                    if ((end - other->getPosAt(0)).sqrnorm() < kConnectDistanceSq)
                    {
                        other->getConnection().setPrevious(polyline, end);
                        break;
                    }
                }
            }
        }
    }

    void Frise::enableCollision()
    {
        if (m_collisionInWorld)
            return;
        m_collisionInWorld = true;
        if (m_collisionData == nullptr)
            return;
        if (PhysWorld* world = getPhysWorld())
        {
            const vector<PolyLine*, MemoryId::ID_VECTOR>& polylines = m_collisionData->m_worldPolylines;
            for (uint64_t i = 0; i < polylines.size(); ++i)
            {
                if (polylines[i] != nullptr && polylines[i]->getPhysBody() != nullptr)
                    world->insertBody(polylines[i]->getPhysBody(), getDepth());
            }
        }
        connectCollisionPolylines();
    }

    void Frise::disableCollision()
    {
        if (!m_collisionInWorld)
            return;
        m_collisionInWorld = false;
        PhysWorld* world = getPhysWorld();
        if (m_collisionData == nullptr || world == nullptr)
            return;
        const vector<PolyLine*, MemoryId::ID_VECTOR>& polylines = m_collisionData->m_worldPolylines;
        for (uint64_t i = 0; i < polylines.size(); ++i)
        {
            if (polylines[i] != nullptr)
                world->removeBody(polylines[i]->getPhysBody());
        }
    }
}
