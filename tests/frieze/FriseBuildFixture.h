#pragma once

#include "core/math/Vec2d.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace TYG::frise_build_fixture
{
    /// A frieze handed its configuration directly, without the template database.
    class TestFrise : public Frise
    {
    public:
        using Pickable::setTemplate;
    };

    /// A frieze, its configuration and an edge list, driven step by step as a mesh builder
    /// drives them.
    struct BuildRig
    {
        FriseConfig config;
        TestFrise frieze;
        Frise::EdgeList edges;

        BuildRig() { frieze.setTemplate(&config); }
        ~BuildRig() { frieze.setTemplate(nullptr); }

        /// A looping list gets its first point again at its end, as the point list does it.
        void setPoints(std::initializer_list<Vec2d> points, bool looping = false)
        {
            PolyPointList& list = frieze.getPointsData();
            list.clear();
            for (const Vec2d& point : points)
                list.addPoint(point);
            if (looping)
            {
                list.setLoop(true);
                list.checkLoop();
            }
            list.recompute();
        }

        void beginBuild()
        {
            ASSERT_TRUE(frieze.initBuild(&config, static_cast<uint32_t>(config.textureConfigs.size()), false));
            frieze.checkBuildState(&config);
        }

        uint32_t buildEdges()
        {
            beginBuild();
            return frieze.buildEdgeList(edges);
        }

        uint32_t buildCorners()
        {
            buildEdges();
            frieze.buildEdgeCorners(edges, true);
            return frieze.getBuildState()->edgeCount;
        }
    };

    inline void expectNear(const Vec2d& actual, const Vec2d& expected, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(actual.x(), expected.x(), tolerance);
        EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    }

    inline bool isFinite(const Vec2d& v) { return std::isfinite(v.x()) && std::isfinite(v.y()); }

    /// Every position, vector and value of the edge is a finite number.
    inline bool isEdgeFinite(const Frise::edgeFrieze& e)
    {
        return isFinite(e.pos) && isFinite(e.sight) && isFinite(e.sightNormalized) && isFinite(e.normal) &&
               isFinite(e.cornerUp) && isFinite(e.cornerDown) && isFinite(e.cornerNormal) &&
               std::isfinite(e.cornerAngle) && std::isfinite(e.visibleLength) && std::isfinite(e.startCoeff) &&
               std::isfinite(e.stopCoeff) && std::isfinite(e.scale) && std::isfinite(e.heightStart) &&
               std::isfinite(e.heightStop) && isFinite(e.startDown) && isFinite(e.startUp) &&
               isFinite(e.stopDown) && isFinite(e.stopUp);
    }
}
