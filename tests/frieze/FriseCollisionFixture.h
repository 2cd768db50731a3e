#pragma once

#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "frieze/Frise.h"
#include "frieze/FriseRecords.h"
#include "physics/GameMaterialManager.h"
#include "physics/PhysIsland.h"
#include "physics/PhysWorld.h"
#include "physics/PolyLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TYG::test
{
    using PointList = std::vector<Vec2d>;

    inline PointList pointsOf(const PolyPointList& list)
    {
        PointList out;
        for (uint32_t i = 0; i < list.getPosCount(); ++i)
            out.push_back(list.getPosAt(i));
        return out;
    }

    inline PointList pointsOf(const PolyLine& polyline) { return pointsOf(polyline.getEdgeData()); }

    /// An engine record with a physics world and friezes whose collision point lists the tests
    /// fill directly; the friezes go before the world does.
    class FriseCollisionFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_singletons.setPhysWorld(&m_physics);
        }

        void TearDown() override
        {
            m_friezes.clear();
            m_singletons.setPhysWorld(nullptr);
            GameMaterialManager::destroy();
        }

        /// A frieze at depth z with one collision point list per entry, not yet finalized.
        Frise& addFrieze(const std::vector<PointList>& lists, float z = 0.0f, bool active = false)
        {
            m_friezes.push_back(std::make_unique<Frise>());
            Frise& frieze = *m_friezes.back();
            frieze.setDepth(z);
            frieze.setActive(active);
            frieze.resetCollisionData(static_cast<uint32_t>(lists.size()));
            for (size_t i = 0; i < lists.size(); ++i)
            {
                for (const Vec2d& point : lists[i])
                    frieze.getCollisionData()->m_localCollisionLists[i].addPoint(point);
            }
            return frieze;
        }

        /// The same, finalized: cleaned, with its polylines.
        Frise& addBuiltFrieze(const std::vector<PointList>& lists, float z = 0.0f, bool active = false)
        {
            Frise& frieze = addFrieze(lists, z, active);
            frieze.finalizeCollisionData();
            return frieze;
        }

        static PolyLine* polylineAt(const Frise& frieze, uint32_t index)
        {
            const vector<PolyLine*, MemoryId::ID_VECTOR>* polylines = frieze.getCollisionData_WorldSpace();
            return polylines != nullptr && index < polylines->size() ? (*polylines)[index] : nullptr;
        }

        /// The bodies the world's queries see at depth z, in insertion order.
        std::vector<const PhysCollidable*> bodiesAt(float z) const
        {
            std::vector<const PhysCollidable*> out;
            const PhysIsland* island = m_physics.findIsland(z);
            for (const PhysCollidable* c = island != nullptr ? island->getFirstCollidingBody() : nullptr; c != nullptr;
                 c = c->getNextCollideable())
                out.push_back(c);
            return out;
        }

        std::unique_ptr<IdServer> m_idServer = std::make_unique<IdServer>();
        Singletons m_singletons;
        PhysWorld m_physics;
        std::vector<std::unique_ptr<Frise>> m_friezes;
    };
}
