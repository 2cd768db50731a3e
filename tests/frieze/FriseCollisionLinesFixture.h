#pragma once

#include "core/containers/SafeArray.h"
#include "core/math/Scalar.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseCollisionTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace TYG::test::frise_collision
{
    /// A frieze dressed by a configuration held by the test, with a build state of its own.
    class CollisionFrise : public Frise
    {
    public:
        explicit CollisionFrise(FriseConfig& config) : m_state(startBuild(config)) {}
        ~CollisionFrise() override
        {
            setCollisionData(nullptr);
            deleteBuildState();
            setTemplate(nullptr);
        }

        /// The frieze's points with the given scale each; recomputed.
        void setPoints(std::initializer_list<Vec2d> points, bool looping)
        {
            PolyPointList& list = getPointsData();
            list.clear();
            for (const Vec2d& p : points)
                list.addPoint(p);
            if (looping)
                list.addPoint(*points.begin());
            list.initLooping(looping);
            list.recompute();
        }

        /// The frieze's points and their edge list, strip points laid out but no corner made.
        EdgeList straightEdges(std::initializer_list<Vec2d> points, bool looping = false)
        {
            setPoints(points, looping);
            EdgeList edges;
            buildEdgeList(edges);
            for (edgeFrieze& edge : edges)
            {
                computeEdgePoints(getConfig(), edge);
                edge.cornerDown = edge.startDown;
                edge.cornerUp = edge.startUp;
            }
            return edges;
        }

        BuildState& m_state;

    private:
        BuildState& startBuild(FriseConfig& config)
        {
            setTemplate(&config);
            initBuild(&config, static_cast<uint32_t>(config.textureConfigs.size()), true);
            return *getBuildState();
        }
    };

    inline Frise::edgeRun makeEdgeRun(uint32_t first, uint32_t count, int32_t texture = -1)
    {
        Frise::edgeRun run;
        run.idEdgeStart = first;
        run.edgeCount = count;
        run.idTex = texture;
        return run;
    }

    inline std::vector<Vec2d> toVector(const Frise::PointArray& points)
    {
        return std::vector<Vec2d>(points.begin(), points.end());
    }

    inline std::vector<Vec2d> toVector(const PolyPointList& list)
    {
        std::vector<Vec2d> out;
        for (uint32_t i = 0; i < list.getPosCount(); ++i)
            out.push_back(list.getPosAt(i));
        return out;
    }

    inline void expectPoints(const std::vector<Vec2d>& actual, const std::vector<Vec2d>& expected, const char* what)
    {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-4f) << what << " point " << i;
            EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-4f) << what << " point " << i;
        }
    }

    inline bool allFinite(const std::vector<Vec2d>& points)
    {
        for (const Vec2d& p : points)
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                return false;
        return true;
    }

    constexpr float kHalfPi = kPi * 0.5f;

    // Two edges meeting at (10, 0) with a quarter turn, laid out as the corner pass leaves
    // them: the strip points at the joint sit square to each edge around the inner corner.
    inline Frise::EdgeList makeQuarterTurn(CollisionFrise& frieze, bool right)
    {
        Frise::EdgeList edges = frieze.straightEdges({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, right ? -10.0f : 10.0f)});
        Frise::edgeFrieze& prev = edges[0];
        Frise::edgeFrieze& next = edges[1];
        if (right)
        {
            prev.stopDown = Vec2d(9, -1);
            prev.stopUp = Vec2d(9, 1);
            next.cornerAngle = kHalfPi;
            next.cornerDown = Vec2d(9, -1);
            next.cornerUp = Vec2d(11, 1);
            next.startDown = Vec2d(9, -1);
            next.startUp = Vec2d(11, -1);
        }
        else
        {
            prev.stopDown = Vec2d(9, -1);
            prev.stopUp = Vec2d(9, 1);
            next.cornerAngle = -kHalfPi;
            next.cornerDown = Vec2d(11, -1);
            next.cornerUp = Vec2d(9, 1);
            next.startDown = Vec2d(11, 1);
            next.startUp = Vec2d(9, 1);
        }
        return edges;
    }
}
