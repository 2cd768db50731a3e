#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "render/VertexFormats.h"

#include <gtest/gtest.h>

#include <cstring>

namespace TYG::test::VertexFormatsTest
{
    TEST(VertexFormatsTest, FormatCodesGiveTheirVertexSizesAndUnknownCodesZero)
    {
        struct Case
        {
            uint32_t format;
            uint32_t size;
        };
        const Case cases[] = {
            {3, 16},      {4, 8},       {5, 20},      {0x4005, 20}, {7, 24},      {15, 32},     {0x8007, 32},
            {0x30007, 32}, {23, 28},    {0xC8002, 28}, {0x8017, 36}, {0x8187, 64},
            // Outside the table, including the skinned layout whose creator passes its stride itself.
            {0, 0},       {6, 0},       {0x3000F, 0}, {0xFFFFFFFFu, 0},
        };
        for (const Case& c : cases)
            EXPECT_EQ(getVertexFormatSize(c.format), c.size) << std::hex << c.format;

        EXPECT_EQ(getVertexFormatSize(3), sizeof(VertexPC));
        EXPECT_EQ(getVertexFormatSize(7), sizeof(VertexPCT));
        EXPECT_EQ(getVertexFormatSize(23), sizeof(VertexPCBT));
        EXPECT_EQ(getVertexFormatSize(0x8007), sizeof(VertexPC2T));
        EXPECT_EQ(getVertexFormatSize(0x8017), sizeof(VertexPCB2T));
        EXPECT_EQ(getVertexFormatSize(0x8187), sizeof(VertexPNC3T));
    }

    TEST(VertexFormatsTest, VertexPCTWritesItsPackedColourAsOneWordAndReadsItBack)
    {
        VertexPCT vertex;
        vertex.setData(Vec3d(1.0f, 2.0f, 3.0f), Vec2d(0.25f, 0.75f), 0xFF0000FFu); // opaque red
        ArchiveMemory archive(false);
        CSerializerObjectBinary writer;
        writer.Init(&archive, false);
        vertex.Serialize(&writer, CSerializerObject::kFlagSave);
        // Data version, three floats, the colour word (alpha, red, green, blue), two floats.
        ASSERT_EQ(archive.getSize(), 4u + 12u + 4u + 8u);
        EXPECT_EQ(std::memcmp(archive.getData() + 16, "\xFF\xFF\x00\x00", 4), 0);

        archive.rewindForReading();
        CSerializerObjectBinary reader;
        reader.Init(&archive, false);
        VertexPCT read;
        read.Serialize(&reader, CSerializerObject::kFlagLoad);
        EXPECT_FALSE(reader.hasError());
        EXPECT_EQ(read.m_color, 0xFF0000FFu);
        EXPECT_EQ(read.m_pos, Vec3d(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(read.m_uv, Vec2d(0.25f, 0.75f));
    }

    TEST(VertexFormatsTest, VertexPNC3TRoundTripsItsVectorsAndSecondUV)
    {
        VertexPNC3T vertex;
        vertex.setData(Vec3d(1.0f, 2.0f, 3.0f), 0x80402010u, Vec2d(4.0f, 5.0f));
        vertex.m_vector0 = GFX_Vector4(6.0f, 7.0f, 8.0f, 9.0f);
        vertex.m_vector1 = GFX_Vector4(10.0f, 11.0f, 12.0f, 13.0f);
        vertex.m_uv2 = Vec2d(14.0f, 15.0f);
        ArchiveMemory archive(false);
        CSerializerObjectBinary writer;
        writer.Init(&archive, false);
        vertex.Serialize(&writer, CSerializerObject::kFlagSave);
        EXPECT_EQ(archive.getSize(), 4u + 64u);

        archive.rewindForReading();
        CSerializerObjectBinary reader;
        reader.Init(&archive, false);
        VertexPNC3T read;
        read.Serialize(&reader, CSerializerObject::kFlagLoad);
        EXPECT_FALSE(reader.hasError());
        EXPECT_EQ(std::memcmp(&read, &vertex, sizeof(vertex)), 0);
    }
}
