#include "FluidStreams.h"

#include "BinaryStream.h"
#include "FluidSample.h"

#include "core/serialize/CSerializerObjectBinary.h"
#include "frieze/fluid/DataFluid.h"
#include "frieze/fluid/EdgeFluid.h"
#include "frieze/fluid/EdgeFluidLevel.h"

#include <gtest/gtest.h>

using namespace TYG;
using namespace TYG::Test;

namespace
{
    /// A binary serializer that does not announce itself as binary (property 0x10 clear).
    class UntypedBinarySerializer : public CSerializerObjectBinary
    {
    public:
        UntypedBinarySerializer() { m_properties &= ~kPropBinary; }
    };

    template <class Serializer>
    Bytes writeWith(DataFluid& fluid, uint32_t flags)
    {
        ArchiveMemory archive(false);
        Serializer writer;
        writer.Init(&archive, false);
        const uint32_t start = archive.getSize();
        fluid.Serialize(&writer, flags);
        return Bytes(archive.getData() + start, archive.getData() + archive.getSize());
    }

    template <class Serializer>
    bool readWith(const Bytes& payload, DataFluid& fluid, uint32_t flags)
    {
        ArchiveMemory header(false);
        Serializer versionWriter;
        versionWriter.Init(&header, false);
        Bytes stream(header.getData(), header.getData() + header.getSize());
        stream.insert(stream.end(), payload.begin(), payload.end());
        ArchiveMemory archive(stream.data(), static_cast<unsigned int>(stream.size()));
        Serializer reader;
        reader.Init(&archive, false);
        fluid.Serialize(&reader, flags);
        return !reader.hasError();
    }

    /// The fluid's shape after a read: every level linked to the edge fluid it names, every
    /// edge fluid of its full shape.
    void expectSound(const DataFluid& fluid)
    {
        for (const EdgeFluid& edge : fluid.getEdgeFluid())
        {
            EXPECT_TRUE(edge.hasValidShape());
        }
        for (const EdgeFluidLevel& level : fluid.getEdgeFluidLevels())
        {
            ASSERT_LT(level.m_edgeFluidIndex, fluid.getEdgeFluid().size());
            EXPECT_EQ(level.m_edgeFluid, &fluid.getEdgeFluid()[level.m_edgeFluidIndex]);
        }
    }

    void expectEmpty(const DataFluid& fluid)
    {
        EXPECT_TRUE(fluid.getEdgeFluid().empty());
        EXPECT_TRUE(fluid.getEdgeFluidLevels().empty());
        EXPECT_TRUE(fluid.getLayers().empty());
        EXPECT_FALSE(fluid.isCushion());
        EXPECT_EQ(fluid.getWeightMultiplier(), 1.0f);
    }

    TEST(DataFluidTest, ContentMovesOnlyWithTheBinaryFilterAndALoadOrSave)
    {
        DataFluid fresh;
        expectEmpty(fresh);
        EXPECT_EQ(fresh.getFxActor(), nullptr);
        EXPECT_TRUE(fresh.getDrawDataList().empty());

        DataFluid filled;
        fillFluidSample(filled);
        const Bytes content = writeWith<CSerializerObjectBinary>(filled, 0x80);
        ASSERT_FALSE(content.empty());
        EXPECT_EQ(writeWith<CSerializerObjectBinary>(filled, 0xC0), content);
        const Bytes emptyContent = writeWith<CSerializerObjectBinary>(fresh, 0x80);

        struct Case
        {
            bool binaryProperty;
            uint32_t flags;
        };
        const Case kNothing[] = {{true, 0x0C}, {true, 0x08}, {true, 0x400}, {true, 0}, {false, 0x80}, {false, 0xC0}};
        for (const Case& c : kNothing)
        {
            const Bytes written = c.binaryProperty ? writeWith<CSerializerObjectBinary>(filled, c.flags)
                                                   : writeWith<UntypedBinarySerializer>(filled, c.flags);
            EXPECT_TRUE(written.empty()) << "flags " << c.flags << " binary " << c.binaryProperty;

            // Read with those flags, a content stream changes nothing: an empty fluid stays
            // empty, a filled one keeps what it holds.
            DataFluid read;
            DataFluid kept;
            fillFluidSample(kept);
            EXPECT_TRUE(c.binaryProperty ? readWith<CSerializerObjectBinary>(content, read, c.flags)
                                         : readWith<UntypedBinarySerializer>(content, read, c.flags));
            EXPECT_TRUE(c.binaryProperty ? readWith<CSerializerObjectBinary>(emptyContent, kept, c.flags)
                                         : readWith<UntypedBinarySerializer>(emptyContent, kept, c.flags));
            expectEmpty(read);
            EXPECT_EQ(writeWith<CSerializerObjectBinary>(kept, 0x80), content) << "flags " << c.flags;
        }
    }

    TEST(DataFluidTest, FilledFluidKeepsItsBytesBinaryAndInPlace)
    {
        DataFluid filled;
        fillFluidSample(filled);
        const Bytes binary = writeBinary(filled, 0x80);

        DataFluid first;
        ASSERT_TRUE(readBinary(binary, first, 0x40));
        EXPECT_EQ(writeBinary(first, 0x80), binary);
        DataFluid second;
        ASSERT_TRUE(readBinary(writeBinary(first, 0x80), second, 0x40));
        EXPECT_EQ(writeBinary(second, 0x80), binary);
        ASSERT_EQ(second.getEdgeFluid().size(), 2u);
        ASSERT_EQ(second.getEdgeFluidLevels().size(), 4u);
        EXPECT_EQ(second.getLayers().size(), 2u);
        EXPECT_TRUE(second.isCushion());
        EXPECT_EQ(second.getWeightMultiplier(), 0.03f);
        EXPECT_EQ(second.getEdgeFluid()[1].m_points[3], Vec2d(10.0f, 1.0f));
        EXPECT_EQ(second.getEdgeFluid()[1].m_cushionProcesses[1].m_index, 1);
        EXPECT_EQ(second.getEdgeFluidLevels()[3].m_levelData.m_side, -1);
        EXPECT_EQ(second.getEdgeFluidLevels()[3].m_layers.size(), 2u);
        EXPECT_FLOAT_EQ(second.getEdgeFluidLevels()[3].getTrueDepth(), 2.5f - 0.125f + 0.25f * 2.0f * 0.75f);
        expectSound(second);

        // In place: the block the writer counted holds everything the read places.
        const Bytes inPlace = writeInPlace(filled);
        bool ok = false;
        DataFluid* placed = readInPlace<DataFluid>(inPlace, ok);
        ASSERT_TRUE(ok);
        ASSERT_NE(placed, nullptr);
        EXPECT_TRUE(placed->getEdgeFluid().isLoadedInPlace());
        EXPECT_TRUE(placed->getEdgeFluid()[0].m_cushionProcesses.isLoadedInPlace());
        EXPECT_EQ(writeBinary(*placed, 0x80), binary);
        EXPECT_EQ(writeInPlace(*placed), inPlace);
        expectSound(*placed);

        // Height tables grown after the load are the placed edge fluid's own: destroying the
        // root gives them back (the leak checker watches).
        EdgeFluid& edge = placed->getEdgeFluid()[1];
        for (uint32_t i = 0; i <= edge.m_divisionCount; ++i)
            edge.getHeightLevelSet(1).push_back(Vec2d(0.0f, float(i)));
        EXPECT_EQ(&edge.getHeightLevelBlended(1), &edge.getHeightLevelSet(1));
        edge.m_useBlended = true;
        EXPECT_EQ(&edge.getHeightLevelBlended(1), &edge.m_heightLevelsBlended[1]);
        destroyRoot(placed);
    }

    TEST(DataFluidTest, LevelNamingAnEdgeFluidOutsideTheListIsRefused)
    {
        struct Case
        {
            uint32_t index;
            bool accepted;
        };
        const Case kCases[] = {{0, true}, {1, true}, {2, false}, {0xFFFFFFFFu, false}};
        for (const Case& c : kCases)
        {
            DataFluid source;
            fillFluidSample(source);
            source.getEdgeFluidLevels()[2].m_edgeFluidIndex = c.index;

            DataFluid read;
            EXPECT_EQ(readBinary(writeBinary(source, 0x80), read, 0x40), c.accepted) << "index " << c.index;
            if (c.accepted)
                expectSound(read);
            else
                expectEmpty(read);

            bool ok = !c.accepted;
            DataFluid* placed = readInPlace<DataFluid>(writeInPlace(source), ok);
            EXPECT_EQ(ok, c.accepted) << "index " << c.index << " in place";
            ASSERT_NE(placed, nullptr);
            if (c.accepted)
                expectSound(*placed);
            else
                expectEmpty(*placed);
            destroyRoot(placed);
        }
    }

    TEST(DataFluidTest, TruncatedAndCorruptedStreamsFailCleanly)
    {
        DataFluid filled;
        fillFluidSample(filled);
        const Bytes binary = writeBinary(filled, 0x80);
        const Bytes inPlace = writeInPlace(filled);

        // Every cut: refused, nothing left that points anywhere, nothing leaked.
        for (size_t cut = 0; cut < binary.size(); ++cut)
        {
            DataFluid read;
            EXPECT_FALSE(readBinary(Bytes(binary.begin(), binary.begin() + cut), read, 0x40)) << "cut " << cut;
            expectEmpty(read);
        }
        for (size_t cut = 0; cut < inPlace.size(); ++cut)
        {
            bool ok = true;
            DataFluid* placed = readInPlace<DataFluid>(Bytes(inPlace.begin(), inPlace.begin() + cut), ok);
            EXPECT_FALSE(ok) << "in-place cut " << cut;
            if (placed != nullptr)
                expectEmpty(*placed);
            destroyRoot(placed);
        }

        // Every word set to all ones: counts, indices and sizes go wild. A read that passes
        // still holds a sound fluid.
        for (size_t at = 0; at + 4 <= binary.size(); at += 4)
        {
            Bytes bad = binary;
            for (size_t i = 0; i < 4; ++i)
                bad[at + i] = 0xFF;
            DataFluid read;
            if (readBinary(bad, read, 0x40))
                expectSound(read);
            else
                expectEmpty(read);
        }
        for (size_t at = 0; at + 4 <= inPlace.size(); at += 4)
        {
            Bytes bad = inPlace;
            for (size_t i = 0; i < 4; ++i)
                bad[at + i] = 0xFF;
            bool ok = false;
            DataFluid* placed = readInPlace<DataFluid>(bad, ok);
            if (placed != nullptr)
            {
                if (ok)
                    expectSound(*placed);
                else
                    expectEmpty(*placed);
            }
            destroyRoot(placed);
        }
    }
}
