#include "FriseStripRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG
{
    namespace
    {
        using frise_strip_rig::StripRig;

        TEST(FriseRunU, TheRunStartWrapsTheRunningUToWholeSteps)
        {
            struct Case
            {
                float runningU, uStep, start, wrapped;
            };
            const Case cases[] = {
                {2.7f, 0.25f, 0.5f, 2.0f}, // 2.7 modulo 4 is 2.7: two steps in
                {6.5f, 0.25f, 0.5f, 2.0f}, // a whole tile further: the same start
                {0.0f, 0.25f, 0.0f, 0.0f},
                {2.7f, 0.0f, 0.0f, 2.7f},  // no step: left alone
            };
            for (const Case& c : cases)
            {
                StripRig rig;
                rig.setPoints({Vec2d(0, 0), Vec2d(4, 0)});
                rig.beginBuild();
                rig.frieze.getBuildState()->scaleFactor = c.uStep;
                rig.frieze.setUvOffset(c.runningU, 0.0f);
                EXPECT_FLOAT_EQ(rig.frieze.getRunUStart(), c.start) << c.runningU;
                EXPECT_FLOAT_EQ(rig.frieze.getUvXOffset(), c.wrapped) << c.runningU;
            }
        }

        // One edge of visible length L at the strip's height: its u length is L, so the run
        // spans L / width u before snapping.
        TEST(FriseRunU, TheStretchSnapsTheRunToWholeUSteps)
        {
            struct Case
            {
                float length, width, span;
            };
            const Case cases[] = {
                {6.6f, 2.0f, 3.25f},  // 3.3 of width: the fraction snapped to a quarter
                {7.0f, 2.0f, 3.5f},   // 3.5 exactly
                {10.0f, 200.0f, 0.25f}, // 0.05 of width: at least one step
            };
            for (const Case& c : cases)
            {
                StripRig rig;
                rig.config.width = c.width;
                rig.setPoints({Vec2d(0, 0), Vec2d(c.length, 0)});
                ASSERT_EQ(rig.buildEdges(), 1u);
                rig.edges[0].visibleLength = c.length;
                rig.edges[0].heightStart = 1.0f;
                rig.edges[0].heightStop = 1.0f;
                rig.frieze.getBuildState()->scaleFactor = 0.25f;
                Frise::edgeRun run;
                run.idEdgeStart = 0;
                run.edgeCount = 1;
                run.idTex = 0;
                rig.frieze.stretchRunU(rig.config, rig.edges, run);
                EXPECT_NEAR(rig.edges[0].uLength, c.length, 1e-5f);
                EXPECT_NEAR(rig.edges[0].uLength * run.uStretch, c.span, 1e-5f) << c.length << " " << c.width;
            }
        }

        TEST(FriseRunU, EdgeULengthsFollowHeightsAndHoles)
        {
            StripRig rig;
            rig.setPoints({Vec2d(0, 0), Vec2d(4, 0), Vec2d(8, 0)});
            rig.beginBuild();
            const float factor = 0.5f; // 0.5 / height 1
            Frise::edgeFrieze edge;
            edge.pos = Vec2d(0, 0);
            edge.sight = Vec2d(4, 0);
            edge.startCoeff = 0.25f;
            edge.visibleLength = 3.0f;
            edge.idPoint = 0;
            edge.uLength = 9.0f;

            edge.heightStart = 0.0f;
            edge.heightStop = 0.0f;
            rig.frieze.computeEdgeULength(edge, nullptr, nullptr, factor);
            EXPECT_EQ(edge.uLength, 0.0f);

            // A strip half as high repeats its texture twice as often.
            edge.heightStart = 0.5f;
            edge.heightStop = 0.5f;
            rig.frieze.computeEdgeULength(edge, nullptr, nullptr, factor);
            EXPECT_FLOAT_EQ(edge.uLength, 6.0f);

            // After a hole the strip reaches back to the point where the hole cuts it.
            Frise::edgeFrieze hole;
            hole.holeMode = 2;
            edge.heightStart = 1.0f;
            edge.heightStop = 1.0f;
            rig.frieze.computeEdgeULength(edge, &hole, nullptr, factor);
            EXPECT_FLOAT_EQ(edge.uLength, 4.0f);
        }

        TEST(FriseRunU, MergingJoinsNeighbouringRunsOfOneTexture)
        {
            struct Run
            {
                uint32_t first, count;
                int32_t texture;
            };
            struct Case
            {
                bool looping;
                std::vector<Run> in, out;
            };
            const Case cases[] = {
                // The last run runs into the first: the group starts at the last run.
                {true, {{0, 2, 1}, {2, 3, 2}, {5, 1, 1}}, {{5, 3, 1}, {2, 3, 2}}},
                // An open frieze does not wrap.
                {false, {{0, 2, 1}, {2, 3, 2}, {5, 1, 1}}, {{0, 2, 1}, {2, 3, 2}, {5, 1, 1}}},
                {false, {{0, 2, 1}, {2, 3, 1}, {5, 1, 2}}, {{0, 5, 1}, {5, 1, 2}}},
                {true, {{0, 4, 3}}, {{0, 4, 3}}},
            };
            for (const Case& c : cases)
            {
                StripRig rig;
                rig.setPoints({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 4)}, c.looping);
                Frise::EdgeRunList runs;
                for (const Run& r : c.in)
                {
                    Frise::edgeRun run;
                    run.idEdgeStart = r.first;
                    run.edgeCount = r.count;
                    run.idTex = r.texture;
                    run.uStretch = 0.5f + static_cast<float>(r.first);
                    runs.push_back(run);
                }
                rig.frieze.mergeEdgeRuns(runs);
                ASSERT_EQ(runs.size(), c.out.size());
                for (size_t i = 0; i < c.out.size(); ++i)
                {
                    SCOPED_TRACE(testing::Message() << "looping " << c.looping << " run " << i);
                    EXPECT_EQ(runs[i].idEdgeStart, c.out[i].first);
                    EXPECT_EQ(runs[i].edgeCount, c.out[i].count);
                    EXPECT_EQ(runs[i].idTex, c.out[i].texture);
                    EXPECT_FLOAT_EQ(runs[i].uStretch, 0.5f + static_cast<float>(c.out[i].first));
                }
            }
        }
    }
}
