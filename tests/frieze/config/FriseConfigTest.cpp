#include "frieze/config/FriseConfig.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"

#include "BinaryStream.h"
#include "FriseConfigSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <vector>

namespace TYG::test::frise_config_test
{
    using Bytes = std::vector<unsigned char>;

    // The binary serializer without its binary property, as source data is read and written.
    class PlainSerializer : public CSerializerObjectBinary
    {
    public:
        PlainSerializer() { m_properties &= ~kPropBinary; }
    };

    template <class Serializer>
    Bytes write(FriseConfig& config, uint32_t flags)
    {
        ArchiveMemory archive(false);
        Serializer serializer;
        serializer.Init(&archive, false);
        config.Serialize(&serializer, flags);
        EXPECT_FALSE(serializer.hasError());
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    template <class Serializer>
    bool read(const Bytes& bytes, FriseConfig& config, uint32_t flags)
    {
        ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
        Serializer serializer;
        serializer.Init(&archive, false);
        config.Serialize(&serializer, flags);
        return !serializer.hasError();
    }

    /// The configuration written through a load-in-place block and placed back; free with destroyPlaced.
    FriseConfig* placeInBlock(FriseConfig& source, uint32_t flags)
    {
        ArchiveMemory written(false);
        {
            CSerializerLoadInPlace writer;
            writer.Init(&written, false);
            source.Serialize(&writer, flags);
            writer.Close();
            EXPECT_FALSE(writer.hasError());
        }
        ArchiveMemory reading(written.getData(), written.getSize());
        CSerializerLoadInPlace reader;
        reader.Init(&reading, false);
        FriseConfig* placed = reader.loadInPlace<FriseConfig>();
        if (placed == nullptr)
            return nullptr;
        placed->Serialize(&reader, flags);
        EXPECT_FALSE(reader.hasError());
        return placed;
    }

    void destroyPlaced(FriseConfig* placed)
    {
        placed->~FriseConfig();
        Memory::free(placed);
    }

    Bytes bigEndianFloats(std::initializer_list<float> values)
    {
        Bytes bytes;
        for (float value : values)
        {
            uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<unsigned char>(bits >> shift));
        }
        return bytes;
    }

    TEST(FriseConfigTest, AFreshConfigurationHasItsTablesAndOneFluidLayer)
    {
        FriseConfig config;
        EXPECT_EQ(config.buildMethod, 1u);
        EXPECT_EQ(config.fluid.layers.size(), 1u);
        ASSERT_EQ(config.sectorTextureIds.size(), 17u);
        ASSERT_EQ(config.sectorTextureIndices.size(), 17u);
        ASSERT_EQ(config.zoneTextureIndices.size(), 4u);
        for (uint32_t i = 0; i < 17; ++i)
        {
            EXPECT_FALSE(config.sectorTextureIds[i].isValid()) << i;
            EXPECT_EQ(config.sectorTextureIndices[i], -1) << i;
        }
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(config.zoneTextureIndices[i], -1) << i;
        EXPECT_TRUE(config.primitiveParam == GFXPrimitiveParam::getDefault());
        EXPECT_STREQ(config.GetObjectClassName(), "FriseConfig");
        EXPECT_TRUE(config.IsClassCRC(TemplatePickable::GetClassCRCStatic()));
        // The fluid record alone has no layer: only the configuration gives it one.
        EXPECT_EQ(FluidConfig().layers.size(), 0u);
    }

    TEST(FriseConfigTest, KeepsItsBytesThroughEverySerializerAndItsGatedBlocks)
    {
        struct Case
        {
            uint32_t flags;
            bool binaryProperty;
            bool sectorIds;   // the 16 source-only sector ids travel
            bool derivedData; // the cooked-only derived block travels
        };
        const Case cases[] = {
            {0xC0, true, false, true}, {0xC0, false, true, false}, {0x0C, true, false, false},
            {0x0C, false, false, false}, {8, true, false, false},   {8, false, false, false},
        };
        FriseConfig source;
        TYG::Test::fillEveryFriseConfigField(source);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "flags " << c.flags << (c.binaryProperty ? " binary" : " plain"));
            const Bytes bytes = c.binaryProperty ? write<CSerializerObjectBinary>(source, c.flags)
                                                 : write<PlainSerializer>(source, c.flags);
            FriseConfig first;
            ASSERT_TRUE(c.binaryProperty ? read<CSerializerObjectBinary>(bytes, first, c.flags)
                                         : read<PlainSerializer>(bytes, first, c.flags));
            const Bytes again = c.binaryProperty ? write<CSerializerObjectBinary>(first, c.flags)
                                                 : write<PlainSerializer>(first, c.flags);
            EXPECT_EQ(again, bytes);

            EXPECT_EQ(first.sectorTextureIds[5] == StringID("fill"), c.sectorIds);
            EXPECT_FALSE(first.sectorTextureIds[16].isValid()) << "the 17th id is never in the data";
            EXPECT_EQ(first.derivedDataReady, c.derivedData);
            EXPECT_EQ(first.specialTextureIndex, c.derivedData ? 1 : -1);
            EXPECT_EQ(first.sectorTextureIndices[1], c.derivedData ? 1 : -1);
            EXPECT_EQ(first.zoneTextureIndices[2], c.derivedData ? 0 : -1);
            EXPECT_EQ(first.isSmooth, c.derivedData);
            EXPECT_EQ(first.fill.textureIndex, c.derivedData ? 1 : -1);
            EXPECT_EQ(first.fill.isSmooth, c.derivedData);
            EXPECT_EQ(first.collision.isSmooth, c.derivedData);
            EXPECT_EQ(first.textureConfigs[0].collision.capAFlipped, c.derivedData);
            EXPECT_EQ(first.textureConfigs[0].collision.capBFlipped, c.derivedData);

            // What every road carries.
            ASSERT_EQ(first.textureConfigs.size(), 2u);
            EXPECT_TRUE(first.textureConfigs[0].getTexturePath() == Path("textures/rock.tga"));
            EXPECT_TRUE(first.textureConfigs[0].getGameMaterialPath() == Path("materials/rock.gmt"));
            EXPECT_EQ(first.textureConfigs[0].alphaUp, 20);
            ASSERT_EQ(first.fluid.layers.size(), 2u);
            EXPECT_TRUE(first.fluid.layers[1].backGameMaterial == Path("materials/mud.gmt"));
            ASSERT_EQ(first.mesh3d.meshes.size(), 1u);
            ASSERT_EQ(first.mesh3d.meshes[0].elements.size(), 1u);
            EXPECT_EQ(first.mesh3d.meshes[0].elements[0].groupIndex, 2);
            EXPECT_EQ(first.zOffsets[3], 4.0f);
            EXPECT_TRUE(first.frieze3D.endMeshPath == Path("meshes/pipe_end.m3d"));
            EXPECT_TRUE(first.primitiveParam == source.primitiveParam);
        }

        // The house convention: read with 0x40, write with 0x80, twice, the same bytes.
        TYG::Test::roundTrip<FriseConfig>(TYG::Test::writeBinary(source, 0x80));
    }

    TEST(FriseConfigTest, PlacedInABlockItWritesWhatItWasWrittenFrom)
    {
        FriseConfig source;
        TYG::Test::fillEveryFriseConfigField(source);
        for (uint32_t flags : {0xC0u, 0x0Cu, 8u})
        {
            SCOPED_TRACE(flags);
            FriseConfig* placed = placeInBlock(source, flags);
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(write<CSerializerObjectBinary>(*placed, flags), write<CSerializerObjectBinary>(source, flags));
            EXPECT_EQ(placed->fluid.layers.size(), 2u);
            EXPECT_EQ(placed->sectorTextureIds.size(), 17u);
            destroyPlaced(placed);
        }
    }

    TEST(FriseConfigTest, DepthOffsetsTwoAndThreeAreStoredTheOtherWayRound)
    {
        FriseConfig config;
        const float inMemory[] = {1, 2, 4, 3, 5, 6};
        std::copy(std::begin(inMemory), std::end(inMemory), config.zOffsets);
        const Bytes bytes = write<CSerializerObjectBinary>(config, 0x80);
        const Bytes fields23To28 = bigEndianFloats({1, 2, 3, 4, 5, 6});
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), fields23To28.begin(), fields23To28.end()), bytes.end());

        FriseConfig readBack;
        ASSERT_TRUE(read<CSerializerObjectBinary>(bytes, readBack, 0x40));
        EXPECT_TRUE(std::equal(std::begin(inMemory), std::end(inMemory), readBack.zOffsets));
    }

    TEST(FriseConfigTest, FluidLayersStoreTheirMaterialIdsAndDataMayHoldNoLayer)
    {
        FriseConfig source;
        FluidFriseLayer withMaterials;
        withMaterials.gameMaterial = Path("materials/water.gmt");
        withMaterials.backGameMaterial = Path("materials/ice.gmt");
        source.fluid.layers.push_back(withMaterials);
        FriseConfig readBack;
        ASSERT_TRUE(read<CSerializerObjectBinary>(write<CSerializerObjectBinary>(source, 0x80), readBack, 0x40));
        ASSERT_EQ(readBack.fluid.layers.size(), 2u);
        EXPECT_FALSE(readBack.fluid.layers[0].gameMaterialId.isValid());
        EXPECT_FALSE(readBack.fluid.layers[0].backGameMaterialId.isValid());
        EXPECT_EQ(readBack.fluid.layers[1].gameMaterialId, Path("materials/water.gmt").getStringID());
        EXPECT_EQ(readBack.fluid.layers[1].backGameMaterialId, Path("materials/ice.gmt").getStringID());

        FriseConfig noLayer;
        noLayer.fluid.layers.clear();
        FriseConfig fresh;
        ASSERT_EQ(fresh.fluid.layers.size(), 1u);
        ASSERT_TRUE(read<CSerializerObjectBinary>(write<CSerializerObjectBinary>(noLayer, 0x80), fresh, 0x40));
        EXPECT_EQ(fresh.fluid.layers.size(), 0u);
    }

    /// The fields one visit writes, without the stream's data version.
    template <class Serializer, class Visit>
    Bytes fieldsOf(Visit visit)
    {
        ArchiveMemory archive(false);
        Serializer serializer;
        serializer.Init(&archive, false);
        const uint32_t start = archive.getSize();
        visit(serializer);
        return Bytes(archive.getData() + start, archive.getData() + archive.getSize());
    }

    TEST(FriseConfigTest, SourceDataRepeatsTheDiffuseTextureAheadOfTheMaterial)
    {
        FriseTextureConfig texture = TYG::Test::sampleTextureConfig("rock", "textures/rock.tga");
        Path path("textures/rock.tga");
        const Bytes pathBytes = fieldsOf<PlainSerializer>([&](CSerializerObject& s) { s.serializePath(nullptr, path); });
        Bytes twice = pathBytes;
        twice.insert(twice.end(), pathBytes.begin(), pathBytes.end());

        const Bytes plain = fieldsOf<PlainSerializer>([&](CSerializerObject& s) { texture.Serialize(&s, 0xC0); });
        const Bytes binary = fieldsOf<CSerializerObjectBinary>([&](CSerializerObject& s) { texture.Serialize(&s, 0xC0); });
        ASSERT_GT(plain.size(), twice.size());
        EXPECT_TRUE(std::equal(twice.begin(), twice.end(), plain.begin()));
        EXPECT_TRUE(std::equal(pathBytes.begin(), pathBytes.end(), binary.begin()));
        EXPECT_FALSE(std::equal(twice.begin(), twice.end(), binary.begin()));

        // Read, the repeated path lands in the material's first texture.
        FriseTextureConfig readBack;
        ArchiveMemory header(false); // the data version the reader takes first
        {
            PlainSerializer writer;
            writer.Init(&header, false);
        }
        Bytes whole(header.getData(), header.getData() + header.getSize());
        whole.insert(whole.end(), plain.begin(), plain.end());
        ArchiveMemory reading(whole.data(), static_cast<unsigned int>(whole.size()));
        PlainSerializer reader;
        reader.Init(&reading, false);
        readBack.Serialize(&reader, 0xC0);
        EXPECT_FALSE(reader.hasError());
        EXPECT_TRUE(readBack.getTexturePath() == path);
        EXPECT_TRUE(readBack.isDrawnable());
        EXPECT_FALSE(FriseTextureConfig().isDrawnable());
    }

    TEST(FriseConfigTest, ShortCorruptOrInconsistentStreamsAreRefused)
    {
        FriseConfig source;
        TYG::Test::fillEveryFriseConfigField(source);
        const Bytes bytes = write<CSerializerObjectBinary>(source, 0xC0);
        // Every cut is refused; the 4-byte data version is the serializer's own.
        for (size_t cut = 4; cut < bytes.size(); ++cut)
        {
            FriseConfig config;
            EXPECT_FALSE(read<CSerializerObjectBinary>(Bytes(bytes.begin(), bytes.begin() + cut), config, 0xC0)) << cut;
        }
        // Any word overwritten reads or is refused, never past the stream.
        for (size_t at = 4; at + 4 <= bytes.size(); ++at)
        {
            Bytes corrupt = bytes;
            std::fill(corrupt.begin() + at, corrupt.begin() + at + 4, 0xFF);
            FriseConfig config;
            read<CSerializerObjectBinary>(corrupt, config, 0xC0);
        }

        struct Case
        {
            const char* what;
            void (*spoil)(FriseConfig&);
        };
        const Case cases[] = {
            {"a sector index past the texture configurations", [](FriseConfig& c) { c.sectorTextureIndices[3] = 2; }},
            {"a zone index below -1", [](FriseConfig& c) { c.zoneTextureIndices[1] = -2; }},
            {"a special index past the end", [](FriseConfig& c) { c.specialTextureIndex = 7; }},
            {"a fill index past the end", [](FriseConfig& c) { c.fill.textureIndex = 2; }},
            {"16 sector indices", [](FriseConfig& c) { c.sectorTextureIndices.resize(16); }},
            {"5 zone indices", [](FriseConfig& c) { c.zoneTextureIndices.push_back(-1); }},
            {"a mesh on a missing texture configuration",
             [](FriseConfig& c) { c.mesh3d.meshes[0].elements[0].textureConfigIndex = 2; }},
        };
        for (const Case& c : cases)
        {
            FriseConfig spoiled;
            TYG::Test::fillEveryFriseConfigField(spoiled);
            c.spoil(spoiled);
            ArchiveMemory archive(false);
            CSerializerObjectBinary writer;
            writer.Init(&archive, false);
            spoiled.Serialize(&writer, 0xC0);
            const Bytes stream(archive.getData(), archive.getData() + archive.getSize());
            FriseConfig config;
            EXPECT_FALSE(read<CSerializerObjectBinary>(stream, config, 0xC0)) << c.what;
        }
        // Without its derived data the indices are computed at load, whatever was stored.
        FriseConfig notReady;
        TYG::Test::fillEveryFriseConfigField(notReady);
        notReady.derivedDataReady = false;
        notReady.sectorTextureIndices[3] = 9;
        FriseConfig config;
        EXPECT_TRUE(read<CSerializerObjectBinary>(write<CSerializerObjectBinary>(notReady, 0xC0), config, 0xC0));
    }
}
