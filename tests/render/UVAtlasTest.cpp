#include "render/UVAtlas.h"

#include "AtlasWriter.h"
#include "core/serialize/ArchiveMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::UVAtlasTest
{
    using DataKit::AtlasDesc;
    using DataKit::AtlasWriter;

    namespace
    {
        bool read(UVAtlas& atlas, const std::vector<uint8_t>& bytes)
        {
            ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
            return atlas.serialize(archive);
        }

        void expectUV(const Vec2d& actual, float x, float y)
        {
            EXPECT_FLOAT_EQ(actual.x(), x);
            EXPECT_FLOAT_EQ(actual.y(), y);
        }
    }

    TEST(UVAtlasTest, Get4UVAtTurnsQuadsAndRectanglesIntoCornersInDrawingOrder)
    {
        // A default entry is the whole texture.
        const UVdata whole;
        expectUV(whole.getUV0(), 0.0f, 0.0f);
        expectUV(whole.getUV1(), 1.0f, 1.0f);

        struct Case
        {
            std::vector<std::pair<float, float>> points;
            float expected[4][2];
        };
        const Case cases[] = {
            // A, B, C, D give A, D, C, B.
            {{{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}}, {{0.1f, 0.2f}, {0.7f, 0.8f}, {0.5f, 0.6f}, {0.3f, 0.4f}}},
            {{{0.25f, 0.5f}, {0.75f, 1.0f}}, {{0.25f, 0.5f}, {0.25f, 1.0f}, {0.75f, 1.0f}, {0.75f, 0.5f}}},
            // Three or five points: the rectangle of the first two.
            {{{0.25f, 0.5f}, {0.75f, 1.0f}, {0.9f, 0.9f}}, {{0.25f, 0.5f}, {0.25f, 1.0f}, {0.75f, 1.0f}, {0.75f, 0.5f}}},
            {{{0.25f, 0.5f}, {0.75f, 1.0f}, {0.9f, 0.9f}, {0.1f, 0.1f}, {0.2f, 0.2f}},
             {{0.25f, 0.5f}, {0.25f, 1.0f}, {0.75f, 1.0f}, {0.75f, 0.5f}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.points.size());
            AtlasDesc desc;
            desc.entries = {{3, c.points}};
            UVAtlas atlas;
            ASSERT_TRUE(read(atlas, AtlasWriter::writeAtl(desc)));
            Vec2d out[4];
            atlas.get4UVAt(3, out);
            for (int i = 0; i < 4; ++i)
                expectUV(out[i], c.expected[i][0], c.expected[i][1]);
        }
    }

    TEST(UVAtlasTest, LookupsFallBackToTheSmallestIndexAndRepeatedIndicesKeepTheLast)
    {
        AtlasDesc desc;
        desc.entries = {{7, {{0.5f, 0.5f}, {1.0f, 1.0f}}},
                        {-2, {{0.0f, 0.0f}, {0.1f, 0.1f}}},
                        {7, {{0.6f, 0.6f}, {0.9f, 0.9f}}}};
        desc.parameters = {{7, 2.5f, "leaf", {{1.0f, 2.0f}, {3.0f, 4.0f}}, {{0, 1, 1}}}};
        UVAtlas atlas;
        ASSERT_TRUE(read(atlas, AtlasWriter::writeAtl(desc)));

        EXPECT_EQ(atlas.getNumberUV(), 2u);
        EXPECT_EQ(atlas.getName(), String8("noname"));
        expectUV(atlas.getUVData(7).getUV0(), 0.6f, 0.6f);
        EXPECT_FALSE(atlas.hasUVData(0));
        expectUV(atlas.getUVData(0).getUV1(), 0.1f, 0.1f);

        const UVparameters* parameters = atlas.getUVParameters(7);
        ASSERT_NE(parameters, nullptr);
        EXPECT_EQ(atlas.getUVParameters(-2), nullptr);
        EXPECT_EQ(parameters->getName(), String8("leaf"));
        EXPECT_FLOAT_EQ(parameters->getValue(), 2.5f);
        ASSERT_NE(parameters->getParamAt(1), nullptr);
        EXPECT_FLOAT_EQ(parameters->getParamAt(1)->second, 4.0f);
        EXPECT_EQ(parameters->getParamAt(2), nullptr);
        ASSERT_EQ(parameters->getTriangles().size(), 1u);
        EXPECT_EQ(parameters->getTriangles()[0].index1, 1);

        // An empty atlas still answers the whole texture rather than reading nothing.
        const UVAtlas empty;
        expectUV(empty.getUVData(4).getUV1(), 1.0f, 1.0f);
    }

    TEST(UVAtlasTest, WritesTheBytesOurWriterWrites)
    {
        AtlasDesc desc;
        desc.entries = {{-1, {{0.0f, 0.25f}, {0.5f, 0.75f}}},
                        {4, {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}}}};
        desc.parameters = {{4, -1.5f, "", {}, {{0, 1, 2}, {2, 3, 0}}}, {9, 0.0f, "x", {{5.0f, 6.0f}}, {}}};
        const std::vector<uint8_t> bytes = AtlasWriter::writeAtl(desc);
        UVAtlas atlas;
        ASSERT_TRUE(read(atlas, bytes));
        ArchiveMemory written(false);
        ASSERT_TRUE(atlas.serialize(written));
        EXPECT_EQ(std::vector<uint8_t>(written.getData(), written.getData() + written.getSize()), bytes);
    }
}
