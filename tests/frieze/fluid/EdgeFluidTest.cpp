#include "FluidStreams.h"

#include "BinaryStream.h"
#include "FluidSample.h"

#include "frieze/fluid/EdgeFluid.h"
#include "frieze/fluid/EdgeProcessData.h"
#include "physics/PolyPointList.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <vector>

using namespace TYG;
using namespace TYG::Test;

namespace
{
    /// Big-endian stream words, as the binary serializer writes them.
    struct Words
    {
        Bytes bytes;

        Words& u32(uint32_t v)
        {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<unsigned char>(v >> shift));
            return *this;
        }
        Words& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
        Words& f32(float v)
        {
            uint32_t bits = 0;
            std::memcpy(&bits, &v, 4);
            return u32(bits);
        }
        Words& vec2(float x, float y) { return f32(x).f32(y); }
        Words& process() { return i32(-1).i32(0).i32(0).vec2(0, 0).vec2(0, 0).vec2(0, 0).i32(0).vec2(0, 0); }
    };

    void expectShape(const EdgeFluid& edge)
    {
        EXPECT_EQ(edge.m_points.size(), 4u);
        EXPECT_EQ(edge.m_uvs.size(), 4u);
        EXPECT_EQ(edge.m_colors.size(), 12u);
        EXPECT_EQ(edge.m_cushionProcesses.size(), 2u);
        EXPECT_LE(edge.m_divisionCount, 128u);
        EXPECT_LE(edge.m_heightTableSize, 128u);
    }

    TEST(EdgeFluidTest, FreshEdgeFluidWritesTheHandAssembledStreamAndReadsBackToDefaults)
    {
        Words expected;
        expected.u32(4);
        for (int i = 0; i < 4; ++i)
            expected.vec2(0, 0);
        expected.u32(4);
        for (int i = 0; i < 4; ++i)
            expected.vec2(0, 0);
        expected.u32(12);
        for (int i = 0; i < 12; ++i)
            expected.u32(0);
        expected.vec2(0, 0).u32(8).f32(0).u32(128).f32(0).f32(0).f32(0).f32(0);
        expected.f32(0).f32(0).f32(0).vec2(0, 0);
        expected.u32(2).process().process();
        expected.process();
        expected.vec2(FLT_MAX, FLT_MAX).vec2(-FLT_MAX, -FLT_MAX); // the local box starts empty
        expected.vec2(0, 0).vec2(0, 0);

        EdgeFluid fresh;
        EXPECT_EQ(writeBinary(fresh, 0x80), expected.bytes);

        // Reading the stream over a filled record gives back every default.
        EdgeFluid filled = makeFluidEdgeSample(1.0f, 3.0f);
        ASSERT_TRUE(readBinary(expected.bytes, filled, 0x40));
        EXPECT_EQ(writeBinary(filled, 0x80), expected.bytes);
        expectShape(filled);
    }

    TEST(EdgeFluidTest, ProcessStepCountSitsBetweenStepAndNormal)
    {
        EdgeProcessData process;
        process.m_index = 7;
        process.m_first = 2;
        process.m_last = 9;
        process.m_start = Vec2d(1, 2);
        process.m_end = Vec2d(3, 4);
        process.m_step = Vec2d(0.5f, 0.25f);
        process.m_stepCount = 4;
        process.m_stepNormal = Vec2d(-0.25f, 0.5f);
        Words expected;
        expected.i32(7).i32(2).i32(9).vec2(1, 2).vec2(3, 4).vec2(0.5f, 0.25f).i32(4).vec2(-0.25f, 0.5f);
        EXPECT_EQ(writeBinary(process, 0x80), expected.bytes);

        EdgeProcessData read;
        ASSERT_TRUE(readBinary(expected.bytes, read, 0x40));
        EXPECT_EQ(read.m_stepCount, 4);
        EXPECT_EQ(read.m_step, Vec2d(0.5f, 0.25f));
        EXPECT_EQ(read.m_stepNormal, Vec2d(-0.25f, 0.5f));
        EXPECT_EQ(writeBinary(read, 0x80), expected.bytes);
    }

    TEST(EdgeFluidTest, CountsAndSizesOutsideTheRecordsShapeAreRefused)
    {
        // The writer does not judge: records of a bad shape are made in memory and written.
        struct Case
        {
            const char* what;
            std::function<void(EdgeFluid&)> spoil;
        };
        const Case kCases[] = {
            {"three points", [](EdgeFluid& e) { e.m_points.resize(3); }},
            {"no uvs", [](EdgeFluid& e) { e.m_uvs.resize(0); }},
            {"eleven colours", [](EdgeFluid& e) { e.m_colors.resize(11); }},
            {"one cushion process", [](EdgeFluid& e) { e.m_cushionProcesses.resize(1); }},
            {"three cushion processes", [](EdgeFluid& e) { e.m_cushionProcesses.resize(3); }},
            {"129 divisions", [](EdgeFluid& e) { e.m_divisionCount = 129; }},
            {"a table of 256", [](EdgeFluid& e) { e.m_heightTableSize = 256; }},
        };
        for (const Case& c : kCases)
        {
            EdgeFluid bad = makeFluidEdgeSample(0.0f, 2.0f);
            c.spoil(bad);

            EdgeFluid read;
            EXPECT_FALSE(readBinary(writeBinary(bad, 0x80), read, 0x40)) << c.what;
            expectShape(read);

            bool ok = true;
            EdgeFluid* placed = readInPlace<EdgeFluid>(writeInPlace(bad), ok);
            EXPECT_FALSE(ok) << c.what << " in place";
            if (placed != nullptr)
                expectShape(*placed);
            destroyRoot(placed);
        }

        // Counts above the capacity cannot be written; patched in, they are refused before
        // anything is stored past the array.
        const size_t kPointsCount = 0, kUvsCount = 4 + 32, kColorsCount = 2 * (4 + 32);
        for (size_t at : {kPointsCount, kUvsCount, kColorsCount})
        {
            EdgeFluid fresh;
            Bytes bytes = writeBinary(fresh, 0x80);
            bytes[at + 3] = at == kColorsCount ? 13 : 5;
            EdgeFluid read;
            EXPECT_FALSE(readBinary(bytes, read, 0x40)) << "count at " << at;
            expectShape(read);
        }
    }
}

namespace TYG::test::edge_fluid_copy
{
    TEST(EdgeFluidTest, FreshRecordHasItsShapeAndEmptyTables)
    {
        const EdgeFluid fluid;
        EXPECT_EQ(fluid.m_points.size(), 4u);
        EXPECT_EQ(fluid.m_uvs.size(), 4u);
        EXPECT_EQ(fluid.m_colors.size(), 12u);
        ASSERT_EQ(fluid.m_cushionProcesses.size(), 2u);
        for (const EdgeProcessData& process : fluid.m_cushionProcesses)
        {
            EXPECT_EQ(process.m_index, -1);
            EXPECT_EQ(process.m_stepCount, 0);
        }
        EXPECT_FALSE(fluid.m_localAABB.isValid());
        for (uint32_t i = 0; i < EdgeFluid::kHeightLevelCount; ++i)
        {
            EXPECT_TRUE(fluid.m_heightLevelSets[i].empty());
            EXPECT_TRUE(fluid.m_heightLevelsBlended[i].empty());
        }
        EXPECT_TRUE(fluid.m_drawLayerIndices.empty());
        EXPECT_TRUE(fluid.m_collisionLayerIndices.empty());
    }

    TEST(EdgeFluidTest, CopyOwnsItsTables)
    {
        EdgeFluid original;
        original.m_points[2] = Vec2d(4, 0);
        original.m_cushionProcesses[1].m_index = 3;
        for (uint32_t i = 0; i < EdgeFluid::kHeightLevelCount; ++i)
        {
            original.m_heightLevelSets[i].push_back(Vec2d(0, static_cast<float>(i)));
            original.m_heightLevelsBlended[i].push_back(Vec2d(1, static_cast<float>(i)));
        }
        original.m_drawLayerIndices.push_back(1);
        original.m_collisionLayerIndices.push_back(2);

        const EdgeFluid copy(original);
        // Writes to the original after the copy must not show through.
        original.m_points[2] = Vec2d(9, 9);
        original.m_cushionProcesses[1].m_index = -1;
        for (uint32_t i = 0; i < EdgeFluid::kHeightLevelCount; ++i)
        {
            original.m_heightLevelSets[i][0] = Vec2d(9, 9);
            original.m_heightLevelsBlended[i][0] = Vec2d(9, 9);
        }
        original.m_drawLayerIndices[0] = 9;
        original.m_collisionLayerIndices[0] = 9;

        EXPECT_EQ(copy.m_points[2], Vec2d(4, 0));
        EXPECT_EQ(copy.m_cushionProcesses[1].m_index, 3);
        EXPECT_NE(copy.m_cushionProcesses.data(), original.m_cushionProcesses.data());
        for (uint32_t i = 0; i < EdgeFluid::kHeightLevelCount; ++i)
        {
            ASSERT_EQ(copy.m_heightLevelSets[i].size(), 1u);
            EXPECT_EQ(copy.m_heightLevelSets[i][0], Vec2d(0, static_cast<float>(i)));
            EXPECT_EQ(copy.m_heightLevelsBlended[i][0], Vec2d(1, static_cast<float>(i)));
        }
        EXPECT_EQ(copy.m_drawLayerIndices[0], 1);
        EXPECT_EQ(copy.m_collisionLayerIndices[0], 2);
    }

    TEST(EdgeFluidTest, ProcessPointsBySelector)
    {
        struct Case
        {
            const char* name;
            uint32_t flags;
            uint32_t processIndex;
            int32_t stepCount;
            std::vector<Vec2d> points;
        };
        // Start (0, 0), step (1, 0), end (4, 0).
        const Case cases[] = {
            {"surface, four steps", EdgeFluid::kSurfaceProcess, 0, 4, {Vec2d(0, 0), Vec2d(1, 0), Vec2d(2, 0)}},
            {"cushion, four steps", EdgeFluid::kCushionProcess, 1, 4,
             {Vec2d(0, 0), Vec2d(1, 0), Vec2d(2, 0), Vec2d(4, 0)}},
            {"surface, one step", EdgeFluid::kSurfaceProcess, 0, 1, {Vec2d(0, 0)}},
            {"cushion, not computed", EdgeFluid::kCushionProcess, 0, 0, {Vec2d(0, 0), Vec2d(4, 0)}},
            {"surface wins over cushion", EdgeFluid::kSurfaceProcess | EdgeFluid::kCushionProcess, 1, 2,
             {Vec2d(0, 0)}},
            {"no selector", 0, 0, 4, {}},
            {"cushion index past the two", EdgeFluid::kCushionProcess, 2, 4, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            EdgeFluid fluid;
            std::vector<EdgeProcessData*> processes = {&fluid.m_surfaceProcess, &fluid.m_cushionProcesses[0],
                                                       &fluid.m_cushionProcesses[1]};
            for (EdgeProcessData* process : processes)
            {
                process->m_start = Vec2d(0, 0);
                process->m_step = Vec2d(1, 0);
                process->m_end = Vec2d(4, 0);
                process->m_stepCount = c.stepCount;
            }
            PolyPointList list;
            list.addPoint(Vec2d(-1, -1)); // appended after what is there
            fluid.appendProcessPoints(list, c.flags, c.processIndex);
            ASSERT_EQ(list.getPosCount(), c.points.size() + 1);
            for (uint32_t i = 0; i < c.points.size(); ++i)
                EXPECT_EQ(list.getPosAt(i + 1), c.points[i]) << "point " << i;
        }
    }
}
