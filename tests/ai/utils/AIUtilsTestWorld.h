#pragma once

#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "physics/PhysWorld.h"
#include "physics/PolyLine.h"
#include "world/RegionsManager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace TYG::test
{
    /// An engine record holding a physics world and a regions manager, and polylines made on
    /// demand; everything is released in reverse order.
    class AIUtilsTestWorld : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_singletons.setPhysWorld(&m_physics);
            m_singletons.setRegionsManager(&m_regions);
        }

        void TearDown() override
        {
            for (auto& poly : m_polylines)
                m_physics.removePolyline(poly.get());
            m_singletons.setPhysWorld(nullptr);
            m_singletons.setRegionsManager(nullptr);
        }

        /// A polyline not registered with physics.
        PolyLine* makePolyline(std::initializer_list<Vec2d> points, bool looping = false)
        {
            m_polylines.push_back(std::make_unique<PolyLine>());
            std::vector<Vec2d> copy(points);
            m_polylines.back()->setPoints(copy.data(), static_cast<uint32_t>(copy.size()), looping);
            return m_polylines.back().get();
        }

        /// A polyline the ray casts see at depth z.
        PolyLine* addBody(std::initializer_list<Vec2d> points, bool looping = false, float z = 0.0f,
                          uint32_t collisionGroup = 0xFFFFFFFFu)
        {
            PolyLine* poly = makePolyline(points, looping);
            m_physics.addPolyline(poly, z, collisionGroup);
            return poly;
        }

        std::unique_ptr<IdServer> m_idServer = std::make_unique<IdServer>();
        Singletons m_singletons;
        PhysWorld m_physics;
        RegionsManager m_regions;
        std::vector<std::unique_ptr<PolyLine>> m_polylines;
    };
}
