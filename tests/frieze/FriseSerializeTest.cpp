#include "frieze/Frise.h"
#include "frieze/FriseRecords.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "physics/PolyLine.h"

#include "FluidSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace TYG::frise_serialize_test
{
    namespace
    {
        using Stream = std::vector<unsigned char>;

        /// The binary form with the binary property taken away: block 3 is never visited and,
        /// with 0x40 in the flags, the editing blocks are.
        class EditingSerializer : public CSerializerObjectBinary
        {
        public:
            EditingSerializer() { m_properties &= ~kPropBinary; }
        };

        enum class Kind
        {
            Binary,
            InPlace,
            Editing,
        };

        const char* kindName(Kind kind)
        {
            switch (kind)
            {
            case Kind::Binary: return "binary";
            case Kind::InPlace: return "in place";
            case Kind::Editing: return "without 0x10";
            }
            return "?";
        }

        Stream writeFrieze(Frise& frieze, Kind kind, uint32_t flags)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary binary;
            CSerializerLoadInPlace inPlace;
            EditingSerializer editing;
            CSerializerObjectBinary& writer =
                kind == Kind::InPlace ? inPlace : (kind == Kind::Editing ? static_cast<CSerializerObjectBinary&>(editing) : binary);
            writer.Init(&archive, false);
            frieze.Serialize(&writer, flags);
            EXPECT_FALSE(writer.hasError());
            inPlace.Close();
            return Stream(archive.getData(), archive.getData() + archive.getSize());
        }

        /// A frieze read from a stream: on the heap, or at the start of its load-in-place block.
        struct ReadFrieze
        {
            Frise* frieze = nullptr;
            bool inPlace = false;
            bool ok = false;
            ReadFrieze() = default;
            ReadFrieze(const ReadFrieze&) = delete;
            ReadFrieze& operator=(const ReadFrieze&) = delete;
            ~ReadFrieze()
            {
                if (frieze == nullptr)
                    return;
                if (!inPlace)
                {
                    delete frieze;
                    return;
                }
                frieze->~Frise();
                Memory::free(frieze);
            }
        };

        void readFrieze(const Stream& bytes, Kind kind, uint32_t flags, ReadFrieze& out)
        {
            ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
            if (kind == Kind::InPlace)
            {
                CSerializerLoadInPlace reader;
                reader.Init(&archive, false);
                out.inPlace = true;
                out.frieze = reader.loadInPlace<Frise>();
                if (out.frieze != nullptr)
                    out.frieze->Serialize(&reader, flags);
                out.ok = out.frieze != nullptr && !reader.hasError() && archive.getRemaining() == 0;
                return;
            }
            CSerializerObjectBinary binary;
            EditingSerializer editing;
            CSerializerObjectBinary& reader = kind == Kind::Editing ? static_cast<CSerializerObjectBinary&>(editing) : binary;
            reader.Init(&archive, false);
            out.frieze = new Frise;
            out.frieze->Serialize(&reader, flags);
            out.ok = !reader.hasError() && archive.getRemaining() == 0;
        }

        Frise::IndexList indexList(std::initializer_list<uint16_t> indices, uint32_t textureConfigIndex)
        {
            Frise::IndexList list;
            for (uint16_t index : indices)
                list.m_indices.push_back(index);
            list.m_textureConfigIndex = textureConfigIndex;
            return list;
        }

        VertexPCT staticVertex(float base)
        {
            VertexPCT vertex;
            vertex.setData(Vec3d(base, base + 1.0f, base + 2.0f), Vec2d(base + 3.0f, base + 4.0f), 0x11223300u + uint32_t(base));
            return vertex;
        }

        VertexPNC3T animVertex(float base)
        {
            VertexPNC3T vertex;
            vertex.m_pos = Vec3d(base, -base, 0.5f);
            vertex.m_color = 0xA0B0C0D0u + uint32_t(base);
            vertex.m_uv = Vec2d(base * 0.25f, 0.75f);
            vertex.m_vector0 = GFX_Vector4(1.0f, 2.0f, 3.0f, base);
            vertex.m_vector1 = GFX_Vector4(base, 5.0f, 6.0f, 7.0f);
            vertex.m_uv2 = Vec2d(8.0f, base);
            return vertex;
        }

        VertexPCBT overlayVertex(float base)
        {
            VertexPCBT vertex;
            vertex.m_pos = Vec3d(base, 2.0f * base, 0.0f);
            vertex.m_color = 0x01020304u + uint32_t(base);
            vertex.m_blend = 0x0000FF00u + uint32_t(base);
            vertex.m_uv = Vec2d(0.125f, base);
            return vertex;
        }

        PolyPointList pointList(std::initializer_list<Vec2d> points, bool looping)
        {
            PolyPointList list;
            for (const Vec2d& point : points)
                list.addPoint(point);
            list.setLooping(looping);
            return list;
        }

        PolyLine* polyline(float x)
        {
            auto* line = new PolyLine;
            line->addPoint(Vec2d(x, 0.0f));
            line->addPoint(Vec2d(x + 1.0f, 2.0f));
            return line;
        }

        /// Every field the stream holds set apart from its default, and every record present.
        void fillFrieze(Frise& f)
        {
            f.setFadeTargetColor(Color(0.5f, 0.25f, 0.75f, 1.0f));
            f.setCollisionDisabled(true);

            auto* collision = new Frise::CollisionData;
            collision->m_localCollisionLists.push_back(pointList({Vec2d(1.0f, 2.0f), Vec2d(3.0f, 4.0f)}, false));
            collision->m_localCollisionLists.push_back(pointList({Vec2d(5.0f, 6.0f), Vec2d(7.0f, 8.0f)}, true));
            collision->m_worldPolylines.push_back(polyline(10.0f));
            collision->m_worldPolylines.push_back(polyline(20.0f));
            f.setCollisionData(collision);

            auto* staticData = new Frise::MeshStaticData;
            staticData->m_worldAABB = AABB(Vec2d(-1.0f, -2.0f), Vec2d(3.0f, 4.0f));
            staticData->m_localAABB = AABB(Vec2d(-5.0f, -6.0f), Vec2d(7.0f, 8.0f));
            f.setMeshStaticData(staticData);
            auto* animData = new Frise::MeshAnimData;
            animData->m_worldAABB = AABB(Vec2d(-9.0f, -10.0f), Vec2d(11.0f, 12.0f));
            animData->m_localAABB = AABB(Vec2d(-13.0f, -14.0f), Vec2d(15.0f, 16.0f));
            f.setMeshAnimData(animData);
            auto* overlay = new Frise::MeshOverlayData;
            overlay->m_worldAABB = AABB(Vec2d(-17.0f, -18.0f), Vec2d(19.0f, 20.0f));
            overlay->m_localAABB = AABB(Vec2d(-21.0f, -22.0f), Vec2d(23.0f, 24.0f));
            overlay->m_overlayParam0 = 0.8f;
            overlay->m_overlayParam1 = 0.6f;
            f.setMeshOverlayData(overlay);

            for (const Vec2d& point : {Vec2d(0.0f, 0.0f), Vec2d(4.0f, 0.0f), Vec2d(4.0f, 3.0f)})
                f.getVisualPolyline().addPoint(point);
            f.getVisualPolyline().forceLoop(true);
            f.getVisualPolyPointListLocal() = pointList({Vec2d(0.0f, 0.0f), Vec2d(4.0f, 0.0f), Vec2d(4.0f, 3.0f)}, true);

            auto* build = new Frise::MeshBuildData;
            build->m_animIndexLists.push_back(indexList({0, 1, 2}, 3));
            build->m_animVertices.push_back(animVertex(1.0f));
            build->m_animVertices.push_back(animVertex(2.0f));
            build->m_animVertices.push_back(animVertex(3.0f));
            build->m_staticIndexLists.push_back(indexList({0, 1, 3, 1, 2, 3}, 1));
            build->m_staticIndexLists.push_back(indexList({}, 2));
            for (float base : {10.0f, 20.0f, 30.0f, 40.0f})
                build->m_staticVertices.push_back(staticVertex(base));
            build->m_overlayIndexList = indexList({1, 0, 1}, 5);
            build->m_overlayVertices.push_back(overlayVertex(4.0f));
            build->m_overlayVertices.push_back(overlayVertex(5.0f));
            f.setMeshBuildData(build);

            auto* fluid = new Frise::MeshFluidData;
            TYG::Test::fillFluidSample(fluid->m_dataFluid);
            fluid->m_worldAABB = AABB(Vec2d(-25.0f, -26.0f), Vec2d(27.0f, 28.0f));
            fluid->m_localAABB = AABB(Vec2d(-29.0f, -30.0f), Vec2d(31.0f, 32.0f));
            f.setMeshFluidData(fluid);
            f.setZExtent(-0.5f, 2.5f);

            f.getPointsData() = pointList({Vec2d(0.0f, 0.0f), Vec2d(10.0f, 1.0f), Vec2d(20.0f, -1.0f)}, false);
            f.setTemplatePath(Path("world/friezes/grass.fcg"));
            f.setCapMode(7);
            f.setCapAlternates(true, false);
            f.setFillUvOrigin(Vec2d(1.5f, -2.5f));
            f.setHasCookedBuild(true);
            f.setCookedTransform(Transform2d(Vec2d(3.0f, 4.0f), 0.5f, Vec2d(2.0f, 1.5f), true));
            f.setCookedDepth(6.25f);

            GFXPrimitiveParam& param = f.getGfxPrimitiveParamSerialized();
            param.m_colorFactor = Color(0.9f, 0.1f, 0.2f, 0.3f);
            param.m_fogColor = Color(0.4f, 0.5f, 0.6f, 0.7f);
            param.m_noFog = true;
            param.m_useRenderInReflection = false;
            param.m_outlineWidth = 3.0f;
            f.setDrawDepthOffset(0.125f);
            f.setUvOffset(0.25f, 0.375f);
            f.setUvFlips(true, true);
            f.setUvYScale(2.0f);
            f.setFillUvOffset(Vec2d(0.5f, 0.75f));
            f.setAnimGlobalSync(1.25f);
            f.setUvIndices(3, 4);
            f.setBuildSizeFactor(1.75f);
            f.setMovingCollision(true);
            f.setUseDefaultPrimitiveParam(false);
            f.setEdgeZoneMode(2);
            f.setMaterialShaderPath(Path("world/shaders/wave.msh"));

            f.setSeed(0xC0FFEEu);
            f.getMeshElementChoices().push_back(-1);
            f.getMeshElementChoices().push_back(2);
            f.setAnimSpeedFactor(0.5f);
            f.setAnimShaderParam(3.5f);
        }

        bool hasNoCookedRecord(const Frise& f)
        {
            return f.getCollisionData() == nullptr && f.getStaticDataMesh() == nullptr && f.getMeshAnimData() == nullptr &&
                   f.getMeshOverlayData() == nullptr && f.getMeshBuildData() == nullptr && f.getMeshFluidData() == nullptr;
        }
    }

    // One table over the passes and serializers: what each pass carries comes back whole (the
    // bytes written again are the same), and what it does not carry keeps its default.
    TEST(FriseStream, EachPassCarriesItsBlocksThroughEverySerializer)
    {
        struct Case
        {
            Kind kind;
            uint32_t flags;
            bool authored;   // blocks 6 and 8
            bool checkpoint; // block 2
            bool cooked;     // block 3
            bool points;     // block 5 (and block 4 for the editing form)
        };
        const Case cases[] = {
            {Kind::Binary, 0xC0, true, false, true, true},
            {Kind::Binary, 0x0C, false, true, false, false},
            {Kind::Binary, 0x08, false, true, false, false},
            {Kind::Binary, 0x400, false, false, false, false},
            {Kind::Binary, 0xC0 | 0x800, true, false, true, false},
            {Kind::Binary, 0xC0 | 0x1000, true, false, true, false},
            {Kind::InPlace, 0xC0, true, false, true, true},
            {Kind::InPlace, 0x0C, false, true, false, false},
            {Kind::InPlace, 0x08, false, true, false, false},
            {Kind::InPlace, 0x400, false, false, false, false},
            {Kind::Editing, 0xC0, true, false, false, true},
            {Kind::Editing, 0x0C, false, true, false, false},
            {Kind::Editing, 0x08, false, true, false, false},
            {Kind::Editing, 0x400, false, false, false, false},
        };
        Frise source;
        fillFrieze(source);
        const Frise defaults;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << kindName(c.kind) << " flags 0x" << std::hex << c.flags);
            const Stream written = writeFrieze(source, c.kind, c.flags);
            ReadFrieze read;
            readFrieze(written, c.kind, c.flags, read);
            ASSERT_TRUE(read.ok);
            Frise& f = *read.frieze;
            EXPECT_EQ(writeFrieze(f, c.kind, c.flags), written);

            // Blocks 9 to 11 come with every pass.
            EXPECT_EQ(f.getSeed(), 0xC0FFEEu);
            ASSERT_EQ(f.getMeshElementChoices().size(), 2u);
            EXPECT_EQ(f.getMeshElementChoices()[0], -1);
            EXPECT_EQ(f.getAnimSpeedFactor(), 0.5f);
            EXPECT_EQ(f.getAnimShaderParam(), 3.5f);

            EXPECT_EQ(f.getCapMode(), c.authored ? 7u : defaults.getCapMode());
            EXPECT_EQ(f.getTemplatePath(), c.authored ? Path("world/friezes/grass.fcg") : Path());
            EXPECT_EQ(f.hasCookedBuild(), c.authored);
            EXPECT_EQ(f.getEdgeZoneMode(), c.authored ? 2 : 4);
            EXPECT_EQ(f.getUvYScale(), c.authored ? 2.0f : 1.0f);
            EXPECT_EQ(f.getMaterialShaderPath(), c.authored ? Path("world/shaders/wave.msh") : Path());
            EXPECT_EQ(f.getGfxPrimitiveParamSerialized() == source.getGfxPrimitiveParamSerialized(), c.authored);

            EXPECT_EQ(f.isCollisionDisabled(), c.checkpoint);
            EXPECT_EQ(f.getFadeTargetColor() == source.getFadeTargetColor(), c.checkpoint);

            EXPECT_EQ(f.getPointsData().getPosCount(), c.points ? 3u : 0u);

            if (!c.cooked)
            {
                EXPECT_TRUE(hasNoCookedRecord(f));
                EXPECT_EQ(f.getZExtentMax(), 0.0f);
                continue;
            }
            ASSERT_NE(f.getCollisionData(), nullptr);
            ASSERT_NE(f.getStaticDataMesh(), nullptr);
            ASSERT_NE(f.getMeshAnimData(), nullptr);
            ASSERT_NE(f.getMeshOverlayData(), nullptr);
            ASSERT_NE(f.getMeshBuildData(), nullptr);
            ASSERT_NE(f.getMeshFluidData(), nullptr);
            EXPECT_EQ(f.getCollisionData()->m_worldPolylines.size(), 2u);
            const PolyLine& secondLine = *f.getCollisionData()->m_worldPolylines[1];
            ASSERT_EQ(secondLine.getPosCount(), 2u);
            EXPECT_EQ(secondLine.getPosAt(0), Vec2d(20.0f, 0.0f));
            EXPECT_EQ(f.getCollisionData()->m_localCollisionLists[1].getPosAt(1), Vec2d(7.0f, 8.0f));
            EXPECT_EQ(f.getStaticDataMesh()->m_worldAABB.getMin(), Vec2d(-1.0f, -2.0f));
            EXPECT_EQ(f.getMeshAnimData()->m_localAABB.getMax(), Vec2d(15.0f, 16.0f));
            EXPECT_EQ(f.getMeshOverlayData()->m_overlayParam1, 0.6f);
            EXPECT_EQ(f.getMeshFluidData()->m_localAABB.getMin(), Vec2d(-29.0f, -30.0f));
            EXPECT_EQ(f.getMeshFluidData()->m_dataFluid.getEdgeFluidLevels().size(), 4u);
            EXPECT_EQ(f.getMeshFluidData()->m_dataFluid.getEdgeFluid().size(), 2u);
            const Frise::MeshBuildData& build = *f.getMeshBuildData();
            EXPECT_EQ(build.m_staticVertices.size(), 4u);
            EXPECT_EQ(build.m_staticIndexLists[0].m_indices[5], 3u);
            EXPECT_EQ(build.m_animVertices[2].m_vector1.x, 3.0f);
            EXPECT_EQ(build.m_overlayIndexList.m_textureConfigIndex, 5u);
            EXPECT_EQ(build.m_overlayVertices[1].m_blend, 0x0000FF05u);
            EXPECT_EQ(f.getVisualPolyline().getPosCount(), 3u);
            EXPECT_TRUE(f.getVisualPolyline().isLooping());
            EXPECT_EQ(f.getZExtentMin(), -0.5f);
        }
    }
}

namespace TYG::frise_serialize_test
{
    namespace
    {
        /// Stream bytes built big-endian, as the binary form stores them.
        struct Bytes
        {
            Stream b;
            Bytes& u32(uint32_t v)
            {
                for (int shift = 24; shift >= 0; shift -= 8)
                    b.push_back(uint8_t(v >> shift));
                return *this;
            }
            Bytes& u16(uint16_t v)
            {
                b.push_back(uint8_t(v >> 8));
                b.push_back(uint8_t(v));
                return *this;
            }
            Bytes& f32(float f)
            {
                uint32_t v;
                std::memcpy(&v, &f, 4);
                return u32(v);
            }
            Bytes& boolean(bool v) { return u32(v ? 1u : 0u); }
            Bytes& box(float x0, float y0, float x1, float y1) { return f32(x0).f32(y0).f32(x1).f32(y1); }
            Bytes& raw(const Stream& bytes)
            {
                b.insert(b.end(), bytes.begin(), bytes.end());
                return *this;
            }
        };

        /// What the engine's writer makes of a record the frieze only nests (its own order is
        /// not the frieze's), without the stream's leading data version.
        template <class Visit>
        Stream nestedBytes(Visit visit)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary writer;
            writer.Init(&archive, false);
            const uint32_t start = archive.getSize();
            visit(writer);
            return Stream(archive.getData() + start, archive.getData() + archive.getSize());
        }

        /// The data version every stream starts with.
        Stream streamHeader()
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary writer;
            writer.Init(&archive, false);
            return Stream(archive.getData(), archive.getData() + archive.getSize());
        }
    }

    // A binary stream read with flags 0x40, assembled field by field from the block table.
    TEST(FriseStream, HandAssembledStreamLandsInTheNamedFields)
    {
        constexpr uint32_t kFlags = 0x40;
        Frise blank;
        PolyLine emptyLine;
        PolyPointList emptyList;
        GFXPrimitiveParam param;
        param.m_outlineWidth = 2.5f;
        Transform2d cooked(Vec2d(1.0f, 2.0f), 0.25f);
        Path configPath("world/friezes/rock.fcg");
        Path shaderPath;

        Bytes s;
        s.raw(streamHeader());
        // 1: the Pickable, as the Pickable writes itself.
        s.raw(nestedBytes([&](CSerializerObjectBinary& w) { blank.Pickable::SerializeImpl(&w, kFlags); }));
        // 2 (0x0C) is not in the flags. 3: the cooked records, each behind its "read" bool.
        s.boolean(false);                                       // collisionData
        s.boolean(true).box(1, 2, 3, 4).box(5, 6, 7, 8);        // meshStaticData: world, local
        s.boolean(false);                                       // meshAnimData
        s.boolean(true).box(9, 10, 11, 12).box(13, 14, 15, 16); // meshOverlayData
        s.f32(0.5f).f32(-0.5f);                                 //   overlayParam0, overlayParam1
        s.raw(nestedBytes([&](CSerializerObjectBinary& w) { emptyLine.Serialize(&w, kFlags); }));
        s.raw(nestedBytes([&](CSerializerObjectBinary& w) { emptyList.Serialize(&w, kFlags); }));
        s.boolean(true);                                        // meshBuildData
        s.u32(0);                                               //   animIndexLists
        s.u32(0);                                               //   animVertices
        s.u32(1).u32(3).u16(0).u16(2).u16(1).u32(4);            //   staticIndexLists: {0, 2, 1}, texture 4
        s.u32(3);                                               //   staticVertices
        for (uint32_t i = 0; i < 3; ++i)
            s.f32(float(i)).f32(1.0f).f32(0.0f).u32(0xFFAA0000u).f32(0.5f).f32(float(i));
        s.u32(0).u32(9);                                        //   overlayIndexList: empty, texture 9
        s.u32(0);                                               //   overlayVertices
        s.boolean(false);                                       // meshFluidData
        s.f32(-1.0f).f32(3.0f);                                 // zExtentMin, zExtentMax
        // 4 is for editing tools only. 5: the point list.
        s.raw(nestedBytes([&](CSerializerObjectBinary& w) { emptyList.Serialize(&w, kFlags); }));
        // 6
        s.raw(nestedBytes([&](CSerializerObjectBinary& w) { w.serializePath(nullptr, configPath); }));
        s.u32(2).boolean(false).boolean(true).f32(0.25f).f32(0.75f).boolean(true);
        s.raw(nestedBytes([&](CSerializerObjectBinary& w) { cooked.Serialize(&w, kFlags); }));
        s.f32(12.0f);
        // 7 holds only an editing block. 8:
        s.raw(nestedBytes([&](CSerializerObjectBinary& w) { param.Serialize(&w, kFlags); }));
        s.f32(0.1f).f32(0.2f).f32(0.3f).boolean(true).boolean(false).f32(4.0f).f32(5.0f).f32(6.0f).f32(7.0f);
        s.u32(8).u32(9).f32(1.5f).boolean(true).boolean(false).u32(5);
        s.raw(nestedBytes([&](CSerializerObjectBinary& w) { w.serializePath(nullptr, shaderPath); }));
        // 9, 10, 11
        s.u32(77).u32(2).u32(uint32_t(-1)).u32(3).f32(0.5f).f32(2.0f);

        ReadFrieze read;
        readFrieze(s.b, Kind::Binary, kFlags, read);
        ASSERT_TRUE(read.ok);
        const Frise& f = *read.frieze;
        EXPECT_EQ(f.getCollisionData(), nullptr);
        EXPECT_EQ(f.getMeshAnimData(), nullptr);
        EXPECT_EQ(f.getMeshFluidData(), nullptr);
        ASSERT_NE(f.getStaticDataMesh(), nullptr);
        EXPECT_EQ(f.getStaticDataMesh()->m_worldAABB.getMin(), Vec2d(1.0f, 2.0f));
        EXPECT_EQ(f.getStaticDataMesh()->m_localAABB.getMax(), Vec2d(7.0f, 8.0f));
        ASSERT_NE(f.getMeshOverlayData(), nullptr);
        EXPECT_EQ(f.getMeshOverlayData()->m_localAABB.getMin(), Vec2d(13.0f, 14.0f));
        EXPECT_EQ(f.getMeshOverlayData()->m_overlayParam0, 0.5f);
        EXPECT_EQ(f.getMeshOverlayData()->m_overlayParam1, -0.5f);
        ASSERT_NE(f.getMeshBuildData(), nullptr);
        const Frise::MeshBuildData& build = *f.getMeshBuildData();
        ASSERT_EQ(build.m_staticIndexLists.size(), 1u);
        ASSERT_EQ(build.m_staticIndexLists[0].m_indices.size(), 3u);
        EXPECT_EQ(build.m_staticIndexLists[0].m_indices[1], 2u);
        EXPECT_EQ(build.m_staticIndexLists[0].m_textureConfigIndex, 4u);
        ASSERT_EQ(build.m_staticVertices.size(), 3u);
        EXPECT_EQ(build.m_staticVertices[2].m_pos, Vec3d(2.0f, 1.0f, 0.0f));
        EXPECT_EQ(build.m_staticVertices[2].m_color, 0xFF0000AAu) << "red and blue trade places in the stream";
        EXPECT_EQ(build.m_staticVertices[2].m_uv, Vec2d(0.5f, 2.0f));
        EXPECT_TRUE(build.m_overlayIndexList.m_indices.empty());
        EXPECT_EQ(build.m_overlayIndexList.m_textureConfigIndex, 9u);
        EXPECT_EQ(f.getZExtentMin(), -1.0f);
        EXPECT_EQ(f.getZExtentMax(), 3.0f);
        EXPECT_EQ(f.getTemplatePath(), configPath);
        EXPECT_EQ(f.getCapMode(), 2u);
        EXPECT_FALSE(f.getStartCapAlternate());
        EXPECT_TRUE(f.getEndCapAlternate());
        EXPECT_EQ(f.getFillUvOrigin(), Vec2d(0.25f, 0.75f));
        EXPECT_TRUE(f.hasCookedBuild());
        EXPECT_EQ(f.getCookedTransform(), cooked);
        EXPECT_EQ(f.getCookedDepth(), 12.0f);
        EXPECT_EQ(read.frieze->getGfxPrimitiveParamSerialized().m_outlineWidth, 2.5f);
        EXPECT_EQ(f.getDrawDepthOffset(), 0.1f);
        EXPECT_EQ(f.getUvXOffset(), 0.2f);
        EXPECT_EQ(f.getUvYOffset(), 0.3f);
        EXPECT_TRUE(f.getUvXFlip());
        EXPECT_FALSE(f.getUvYFlip());
        EXPECT_EQ(f.getUvYScale(), 4.0f);
        EXPECT_EQ(f.getFillUvOffset(), Vec2d(5.0f, 6.0f));
        EXPECT_EQ(f.getStoredAnimGlobalSync(), 7.0f);
        EXPECT_EQ(f.getUvAtlasIndex(), 8u);
        EXPECT_EQ(f.getUvDataIndex(), 9u);
        EXPECT_EQ(f.getBuildSizeFactor(), 1.5f);
        EXPECT_TRUE(f.getMovingCollision());
        EXPECT_FALSE(f.getUseDefaultPrimitiveParam());
        EXPECT_EQ(f.getEdgeZoneMode(), 5);
        EXPECT_EQ(f.getSeed(), 77u);
        ASSERT_EQ(read.frieze->getMeshElementChoices().size(), 2u);
        EXPECT_EQ(read.frieze->getMeshElementChoices()[0], -1);
        EXPECT_EQ(read.frieze->getMeshElementChoices()[1], 3);
        EXPECT_EQ(f.getAnimSpeedFactor(), 0.5f);
        EXPECT_EQ(f.getAnimShaderParam(), 2.0f);

        // A describing serializer hears the zone modes with the automatic choice first.
        struct NamingSerializer : CSerializerObjectBinary
        {
            NamingSerializer() { m_properties |= kPropEnumNames; }
            void serializeEnumValue(uint32_t value, const char*) override { declared.push_back(value); }
            std::vector<uint32_t> declared;
        };
        NamingSerializer naming;
        ArchiveMemory namingArchive(false);
        naming.Init(&namingArchive, false);
        read.frieze->Serialize(&naming, 0x80);
        const std::vector<uint32_t> modes = {4, 0, 1, 2, 3, 5};
        EXPECT_NE(std::search(naming.declared.begin(), naming.declared.end(), modes.begin(), modes.end()),
                  naming.declared.end());

        // An empty index list alone: its count, then its texture index.
        Frise::IndexList empty = indexList({}, 0x01020304u);
        EXPECT_EQ(nestedBytes([&](CSerializerObjectBinary& w) { empty.Serialize(&w, 0x80); }),
                  Bytes().u32(0).u32(0x01020304u).b);
    }
}

namespace TYG::frise_serialize_test
{
    namespace
    {
        /// A frieze whose collision data holds count polylines (and as many local lists).
        void giveCollision(Frise& f, uint32_t count)
        {
            auto* collision = new Frise::CollisionData;
            for (uint32_t i = 0; i < count; ++i)
            {
                collision->m_localCollisionLists.push_back(pointList({Vec2d(float(i), 0.0f), Vec2d(float(i), 1.0f)}, false));
                collision->m_worldPolylines.push_back(polyline(float(i) * 10.0f));
            }
            f.setCollisionData(collision);
        }

        /// Records the blocks given back through the engine's free hook while it lives.
        class FreeWatch
        {
        public:
            FreeWatch() : m_saved(Memory::hooks())
            {
                s_count = 0;
                Memory::hooks().free = &FreeWatch::recordFree;
            }
            ~FreeWatch() { Memory::hooks() = m_saved; }
            FreeWatch(const FreeWatch&) = delete;
            FreeWatch& operator=(const FreeWatch&) = delete;

            static bool wasFreed(const void* block)
            {
                for (uint32_t i = 0; i < s_count && i < kMax; ++i)
                {
                    if (s_freed[i] == block)
                        return true;
                }
                return false;
            }

        private:
            static constexpr uint32_t kMax = 4096;
            static void recordFree(void* block)
            {
                if (s_count < kMax)
                    s_freed[s_count] = block;
                ++s_count;
                defaultFree(block);
            }
            static inline const void* s_freed[kMax] = {};
            static inline uint32_t s_count = 0;
            Memory::HookTable m_saved;
        };
    }

    // Reading over a frieze that already holds records: the polyline vector is read in place,
    // and a record the stream leaves out is freed.
    TEST(FriseStream, ReadingOverHeldRecordsReusesTrimsAndFrees)
    {
        Frise three;
        giveCollision(three, 3);
        Frise one;
        giveCollision(one, 1);
        const Stream threeBytes = writeFrieze(three, Kind::Binary, 0xC0);
        const Stream oneBytes = writeFrieze(one, Kind::Binary, 0xC0);

        // Shrinking: the first polyline is read into, the two others are deleted.
        Frise target;
        giveCollision(target, 3);
        const vector<PolyLine*, MemoryId::ID_VECTOR>& held = target.getCollisionData()->m_worldPolylines;
        PolyLine* first = held[0];
        const PolyLine* second = held[1];
        const PolyLine* third = held[2];
        {
            FreeWatch watch;
            ArchiveMemory archive(oneBytes.data(), uint32_t(oneBytes.size()));
            CSerializerObjectBinary reader;
            reader.Init(&archive, false);
            target.Serialize(&reader, 0xC0);
            ASSERT_FALSE(reader.hasError());
            ASSERT_NE(target.getCollisionData(), nullptr);
            ASSERT_EQ(target.getCollisionData()->m_worldPolylines.size(), 1u);
            EXPECT_EQ(target.getCollisionData()->m_worldPolylines[0], first);
            EXPECT_TRUE(FreeWatch::wasFreed(second));
            EXPECT_TRUE(FreeWatch::wasFreed(third));
            EXPECT_FALSE(FreeWatch::wasFreed(first));
        }

        // Growing: the held polyline is kept, two new ones are made.
        {
            ArchiveMemory archive(threeBytes.data(), uint32_t(threeBytes.size()));
            CSerializerObjectBinary reader;
            reader.Init(&archive, false);
            target.Serialize(&reader, 0xC0);
            ASSERT_FALSE(reader.hasError());
        }
        ASSERT_EQ(target.getCollisionData()->m_worldPolylines.size(), 3u);
        EXPECT_EQ(target.getCollisionData()->m_worldPolylines[0], first);
        EXPECT_NE(target.getCollisionData()->m_worldPolylines[1], nullptr);
        EXPECT_NE(target.getCollisionData()->m_worldPolylines[2], nullptr);
        EXPECT_EQ(writeFrieze(target, Kind::Binary, 0xC0), threeBytes);

        // A stream without any record frees every one held (the sanitizer sees a leak otherwise).
        Frise bare;
        const Stream bareBytes = writeFrieze(bare, Kind::Binary, 0xC0);
        target.setMeshBuildData(new Frise::MeshBuildData);
        target.setMeshStaticData(new Frise::MeshStaticData);
        target.setMeshAnimData(new Frise::MeshAnimData);
        target.setMeshOverlayData(new Frise::MeshOverlayData);
        target.setMeshFluidData(new Frise::MeshFluidData);
        {
            FreeWatch watch;
            ArchiveMemory archive(bareBytes.data(), uint32_t(bareBytes.size()));
            CSerializerObjectBinary reader;
            reader.Init(&archive, false);
            target.Serialize(&reader, 0xC0);
            ASSERT_FALSE(reader.hasError());
            EXPECT_TRUE(FreeWatch::wasFreed(first)) << "the frieze's polylines go with its collision data";
        }
        EXPECT_TRUE(hasNoCookedRecord(target));
    }

    TEST(FriseRecords, DefaultStateCopiesAndRelease)
    {
        // A record placed by the serializer is value-initialised, whatever the memory held.
        alignas(16) unsigned char block[512];
        std::memset(block, 0xAB, sizeof(block));
        SerializerAlocator allocator;
        allocator.setMemBuffer(reinterpret_cast<char*>(block), sizeof(block));
        Frise::MeshOverlayData* overlay = allocator.allocObj<Frise::MeshOverlayData>();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->m_overlayParam0, 0.0f);
        EXPECT_EQ(overlay->m_overlayParam1, 0.0f);
        for (const AABB* box : {&overlay->m_worldAABB, &overlay->m_localAABB})
        {
            EXPECT_EQ(box->getMin(), Vec2d::Zero);
            EXPECT_EQ(box->getMax(), Vec2d::Zero);
        }
        overlay->~MeshOverlayData();
        Frise::IndexList* list = allocator.allocObj<Frise::IndexList>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->m_textureConfigIndex, 0u);
        EXPECT_TRUE(list->m_indices.empty());

        // A vector of no elements read in place has no storage and owns none.
        vector<uint16_t, MemoryId::ID_VECTOR> none;
        none.push_back(1);
        ASSERT_TRUE(allocator.allocVector(none, 0));
        EXPECT_TRUE(none.empty());
        EXPECT_EQ(none.begin(), nullptr);
        EXPECT_TRUE(none.isLoadedInPlace());

        // Copying an index list gives it indices of its own.
        Frise::IndexList source = indexList({4, 5, 6}, 8);
        Frise::IndexList copy = source;
        copy.m_indices[0] = 40;
        copy.m_indices.push_back(7);
        EXPECT_EQ(source.m_indices.size(), 3u);
        EXPECT_EQ(source.m_indices[0], 4u);
        EXPECT_EQ(copy.m_textureConfigIndex, 8u);

        // The collision record lists its polylines without owning them.
        auto* collision = new Frise::CollisionData;
        PolyLine* line = polyline(1.0f);
        collision->m_worldPolylines.push_back(line);
        {
            FreeWatch watch;
            delete collision;
            EXPECT_TRUE(FreeWatch::wasFreed(collision));
            EXPECT_FALSE(FreeWatch::wasFreed(line));
        }
        delete line;
    }

    // A cooked index beyond its vertex list, or collision lists and polylines out of step, keep
    // the frieze (its authored fields and points) and drop every cooked record.
    TEST(FriseStream, CookedDataThatFailsItsChecksIsDroppedAndTheFriezeKept)
    {
        struct Case
        {
            const char* name;
            void (*spoil)(Frise&);
        };
        const Case cases[] = {
            {"static index at the vertex count",
             [](Frise& f) { f.getMeshBuildData()->m_staticIndexLists[1].m_indices.push_back(4); }},
            {"animated index past the vertices",
             [](Frise& f) { f.getMeshBuildData()->m_animIndexLists[0].m_indices[2] = 0xFFFF; }},
            {"overlay index at the vertex count", [](Frise& f) { f.getMeshBuildData()->m_overlayIndexList.m_indices[0] = 2; }},
            {"more polylines than local lists",
             [](Frise& f) { f.getCollisionData()->m_worldPolylines.push_back(polyline(5.0f)); }},
            {"fewer polylines than local lists",
             [](Frise& f) { f.getCollisionData()->m_localCollisionLists.push_back(pointList({Vec2d::Zero}, false)); }},
        };
        for (const Case& c : cases)
        {
            for (Kind kind : {Kind::Binary, Kind::InPlace})
            {
                SCOPED_TRACE(testing::Message() << c.name << ", " << kindName(kind));
                Frise source;
                fillFrieze(source);
                c.spoil(source);
                ReadFrieze read;
                readFrieze(writeFrieze(source, kind, 0xC0), kind, 0xC0, read);
                ASSERT_TRUE(read.ok) << "the stream itself is sound";
                const Frise& f = *read.frieze;
                EXPECT_TRUE(hasNoCookedRecord(f));
                EXPECT_FALSE(f.hasCookedBuild());
                EXPECT_EQ(read.frieze->getVisualPolyline().getPosCount(), 0u);
                EXPECT_EQ(f.getCapMode(), 7u);
                EXPECT_EQ(f.getPointsData().getPosCount(), 3u);
                EXPECT_EQ(f.getSeed(), 0xC0FFEEu);
            }
        }
    }

    // Every prefix of a real stream fails and leaves no cooked record; a flipped byte anywhere
    // either fails or reads records that pass their checks. The sanitizers watch every read.
    TEST(FriseStream, TruncatedAndCorruptedStreamsFailOrFallBackCleanly)
    {
        Frise source;
        fillFrieze(source);
        for (Kind kind : {Kind::Binary, Kind::InPlace})
        {
            SCOPED_TRACE(kindName(kind));
            const Stream whole = writeFrieze(source, kind, 0xC0);
            for (size_t length = 0; length < whole.size(); ++length)
            {
                const Stream prefix(whole.begin(), whole.begin() + long(length));
                ReadFrieze read;
                readFrieze(prefix, kind, 0xC0, read);
                EXPECT_FALSE(read.ok) << length;
                if (read.frieze != nullptr)
                {
                    EXPECT_TRUE(hasNoCookedRecord(*read.frieze)) << length;
                }
            }
            for (size_t at = 0; at < whole.size(); ++at)
            {
                for (uint8_t mask : {uint8_t(0xFF), uint8_t(0x80), uint8_t(0x01)})
                {
                    Stream flipped = whole;
                    flipped[at] ^= mask;
                    ReadFrieze read;
                    readFrieze(flipped, kind, 0xC0, read);
                    if (read.frieze == nullptr)
                        continue;
                    const Frise& f = *read.frieze;
                    if (f.getMeshBuildData() != nullptr)
                    {
                        EXPECT_TRUE(f.getMeshBuildData()->hasValidIndices()) << at;
                    }
                    if (f.getCollisionData() != nullptr)
                    {
                        EXPECT_EQ(f.getCollisionData()->m_worldPolylines.size(),
                                  f.getCollisionData()->m_localCollisionLists.size())
                            << at;
                    }
                }
            }
        }
    }
}

namespace TYG::frise_serialize_test
{
    namespace
    {
        /// Records the size and memory id of every categorised allocation while it lives.
        class AllocationWatch
        {
        public:
            AllocationWatch() : m_saved(Memory::hooks())
            {
                s_count = 0;
                Memory::hooks().mallocCategory = &AllocationWatch::record;
            }
            ~AllocationWatch() { Memory::hooks() = m_saved; }
            AllocationWatch(const AllocationWatch&) = delete;
            AllocationWatch& operator=(const AllocationWatch&) = delete;

            /// Allocations of exactly that size under that id.
            static uint32_t count(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
            {
                uint32_t found = 0;
                for (uint32_t i = 0; i < s_count && i < kMax; ++i)
                    found += s_sizes[i] == size && s_ids[i] == id ? 1u : 0u;
                return found;
            }

        private:
            static constexpr uint32_t kMax = 4096;
            static void* record(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
            {
                if (s_count < kMax)
                {
                    s_sizes[s_count] = size;
                    s_ids[s_count] = id;
                }
                ++s_count;
                return defaultMallocCategory(size, id);
            }
            static inline uint64_t s_sizes[kMax] = {};
            static inline MemoryId::TYG_ALLOCATOR_IDS s_ids[kMax] = {};
            static inline uint32_t s_count = 0;
            Memory::HookTable m_saved;
        };
    }

    // The factory asks for id 54 but a frieze is always accounted as a frieze; the records a
    // read creates on the heap are the serializer's (54).
    TEST(FriseRecords, AllocationsNameTheirMemoryIds)
    {
        Frise source;
        fillFrieze(source);
        const Stream bytes = writeFrieze(source, Kind::Binary, 0xC0);

        AllocationWatch watch;
        Frise* made = Frise::CreateNewObjectStatic();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(AllocationWatch::count(sizeof(Frise), MemoryId::ID_FRIEZE), 1u);
        EXPECT_EQ(AllocationWatch::count(sizeof(Frise), MemoryId::ID_FACTORY), 0u);
        {
            ArchiveMemory archive(bytes.data(), uint32_t(bytes.size()));
            CSerializerObjectBinary reader;
            reader.Init(&archive, false);
            made->Serialize(&reader, 0xC0);
            ASSERT_FALSE(reader.hasError());
        }
        EXPECT_EQ(AllocationWatch::count(sizeof(Frise::CollisionData), MemoryId::ID_FACTORY), 1u);
        EXPECT_EQ(AllocationWatch::count(sizeof(Frise::MeshBuildData), MemoryId::ID_FACTORY), 1u);
        EXPECT_EQ(AllocationWatch::count(sizeof(Frise::MeshOverlayData), MemoryId::ID_FACTORY), 1u);
        EXPECT_EQ(AllocationWatch::count(sizeof(Frise::MeshFluidData), MemoryId::ID_FACTORY), 1u);
        EXPECT_EQ(AllocationWatch::count(sizeof(PolyLine), MemoryId::ID_FACTORY), 2u);
        delete made;
    }
}
