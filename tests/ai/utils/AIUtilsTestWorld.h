#pragma once

#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "files/path/Path.h"
#include "physics/GameMaterialManager.h"
#include "physics/GameMaterial_Template.h"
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
            GameMaterialManager::destroy();
        }

        /// A polyline not registered with physics.
        PolyLine* makePolyline(std::initializer_list<Vec2d> points, bool looping = false)
        {
            m_polylines.push_back(std::make_unique<PolyLine>());
            PolyLine* poly = m_polylines.back().get();
            for (const Vec2d& point : points)
                poly->addPoint(point);
            // A looping request closes the outline with a copy of the first point.
            poly->setLoop(looping);
            poly->forceRecomputeData();
            return poly;
        }

        /// Registers the material under path and gives it to every edge of poly.
        static void giveMaterial(PolyLine* poly, GameMaterial_Template& material, const char* path)
        {
            material.setFile(Path(path));
            GameMaterialManager::get()->registerMaterial(&material);
            poly->setGameMaterial(Path(path).getStringID());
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
