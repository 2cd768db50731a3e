#include "render/Mesh3D.h"

#include "MemoryFileManager.h"
#include "Mesh3DWriter.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/path/Path.h"
#include "render/VertexFormats.h"
#include "world/AABB3d.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

namespace TYG::test::mesh3d
{
    using DataKit::Mesh3DDesc;
    using DataKit::Mesh3DWriter;
    using Bytes = std::vector<uint8_t>;

    constexpr const char* kFile = "meshes/test.m3d";

    bool readBytes(Mesh3D& mesh, const Bytes& bytes)
    {
        ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
        ArchiveMemory::createLinker(archive);
        return mesh.serialize(archive);
    }

    Bytes writeBytes(Mesh3D& mesh)
    {
        ArchiveMemory archive(false);
        ArchiveMemory::createLinker(archive);
        EXPECT_TRUE(mesh.serialize(archive));
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    bool isEmpty(const Mesh3D& mesh)
    {
        return mesh.getElements().empty() && mesh.getVertices().empty() && mesh.getSkinElements().empty() &&
               mesh.getOneMatrixVertices().empty() && mesh.getFourMatrixVertices().empty() &&
               mesh.getSkinElementBones().empty() && mesh.getBoneCount() == 0;
    }

    /// Two elements over five vertices, two skin elements: every field of the format once.
    Mesh3DDesc sampleDesc()
    {
        Mesh3DDesc desc;
        desc.linkId = 0x0BADF00D;
        desc.elements.resize(2);
        desc.elements[0].materialIndex = 3;
        desc.elements[0].triangles = {{0, 1, 2}, {2, 3, 4}};
        desc.elements[1].materialIndex = -1;
        desc.elements[1].triangles = {{4, 0, 1}};
        for (uint32_t i = 0; i < 5; ++i)
        {
            DataKit::Mesh3DVertexDesc v;
            v.x = float(i);
            v.y = -0.5f * float(i);
            v.z = 2.0f + float(i);
            v.normal0 = 0x01020304u * (i + 1);
            v.normal1 = 0xA0B0C0D0u + i;
            v.u = 0.25f * float(i);
            v.v = 1.0f - 0.25f * float(i);
            v.extra = 0xE0000000u | i;
            desc.vertices.push_back(v);
        }
        DataKit::Mesh3DSkinElementDesc hip;
        hip.boneIndex = 4;
        hip.name = 0x11223344u;
        hip.bindMatrix[12] = 1.0f; // translation row
        hip.bindMatrix[13] = 2.0f;
        hip.bindMatrix[14] = 3.0f;
        hip.weights = {{0, 1.0f}, {1, 0.75f}, {2, 0.5f}};
        DataKit::Mesh3DSkinElementDesc knee;
        knee.boneIndex = 1;
        knee.name = 0x55667788u;
        knee.weights = {{1, 0.25f}, {2, 0.5f}, {3, 0.005f}};
        desc.skinElements = {hip, knee};
        return desc;
    }

    // ---- The file ----

    TEST(Mesh3DTest, AWrittenMeshReadsBackFieldForFieldAndWritesTheSameBytes)
    {
        const Mesh3DDesc desc = sampleDesc();
        const Bytes file = Mesh3DWriter::write(desc);
        TYG::Test::MemoryFileManager files;
        files.put(kFile, file);

        Mesh3D mesh;
        ASSERT_TRUE(mesh.readFile(Path(kFile), false));
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
        ASSERT_EQ(mesh.getElements().size(), 2u);
        for (uint32_t e = 0; e < 2; ++e)
        {
            const Mesh3D::Element& element = mesh.getElements()[e];
            EXPECT_EQ(element.m_materialIndex, desc.elements[e].materialIndex);
            ASSERT_EQ(element.m_triangles.size(), desc.elements[e].triangles.size());
            for (uint32_t t = 0; t < element.m_triangles.size(); ++t)
            {
                EXPECT_EQ(element.m_triangles[t].a, desc.elements[e].triangles[t][0]);
                EXPECT_EQ(element.m_triangles[t].b, desc.elements[e].triangles[t][1]);
                EXPECT_EQ(element.m_triangles[t].c, desc.elements[e].triangles[t][2]);
            }
        }
        ASSERT_EQ(mesh.getVertices().size(), 5u);
        for (uint32_t i = 0; i < 5; ++i)
        {
            const Mesh3D::UniqueVertex& v = mesh.getVertices()[i];
            const DataKit::Mesh3DVertexDesc& d = desc.vertices[i];
            EXPECT_EQ(v.m_position, Vec3d(d.x, d.y, d.z));
            EXPECT_EQ(v.m_normal[0], d.normal0);
            EXPECT_EQ(v.m_normal[1], d.normal1);
            EXPECT_EQ(v.m_uv, Vec2d(d.u, d.v));
            EXPECT_EQ(v.m_extra, d.extra);
        }
        ASSERT_EQ(mesh.getSkinElements().size(), 2u);
        const Mesh3D::SkinElement& hip = mesh.getSkinElements()[0];
        EXPECT_EQ(hip.m_boneIndex, 4u);
        EXPECT_EQ(hip.m_name, StringID(uint32_t(0x11223344u)));
        EXPECT_EQ(hip.m_bindMatrix.getRow(3), simd_tyg::Vector4(1, 2, 3, 1));
        EXPECT_EQ(hip.m_inverseBindMatrix.getRow(3), simd_tyg::Vector4(-1, -2, -3, 1));
        ASSERT_EQ(hip.m_weights.size(), 3u);
        EXPECT_EQ(hip.m_weights[1].m_index, 1u);
        EXPECT_EQ(hip.m_weights[1].m_weight, 0.75f);
        EXPECT_TRUE(hip.m_neighbours.empty());
        EXPECT_TRUE(mesh.getSpareVertices().empty());
        EXPECT_EQ(mesh.getCurrentVertices(), nullptr) << "not bound yet";
        EXPECT_FALSE(mesh.isAABBComputed());

        // The engine writes what the kit wrote but for the link id, which it makes from the
        // mesh's address; a second read and write of those bytes changes nothing.
        const Bytes written = writeBytes(mesh);
        ASSERT_EQ(written.size(), file.size());
        EXPECT_TRUE(std::equal(written.begin() + 8, written.end(), file.begin() + 8));
        EXPECT_TRUE(std::equal(written.begin(), written.begin() + 4, file.begin())) << "version 10";
        ASSERT_TRUE(readBytes(mesh, written));
        EXPECT_EQ(writeBytes(mesh), written);
    }

    TEST(Mesh3DTest, AHandWrittenBigEndianFileDecodes)
    {
        // One element of one triangle over three vertices, one skin element moving two of them.
        const Bytes file = {
            0x00, 0x00, 0x00, 0x0A,             // version 10
            0xCA, 0xFE, 0xBA, 0xBE,             // link id
            0x00, 0x00, 0x00, 0x01,             // one element
            0xFF, 0xFF, 0xFF, 0xFE,             //   material index -2
            0x00, 0x00, 0x00, 0x01,             //   one triangle
            0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, // 2, 0, 1
            0x00, 0x00, 0x00, 0x03,             // three vertices
            0x3F, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xC0, 0x40, 0x00, 0x00, // (1, 2, -3)
            0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,                         // normal words
            0x3F, 0x00, 0x00, 0x00, 0x3E, 0x80, 0x00, 0x00,                         // uv (0.5, 0.25)
            0x00, 0x00, 0x00, 0x2A,                                                 // extra 42
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // origin
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x00,
            0x42, 0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // (100, 0, 0)
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x3F, 0x80, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00,
            0xFF, 0xFF, 0xFF, 0xFF,
            0x00, 0x00, 0x00, 0x01,             // one skin element
            0x00, 0x00, 0x00, 0x07,             //   bone 7
            0xDE, 0xAD, 0xBE, 0xEF,             //   name
            0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 2 0 0 0
            0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 0 2 0 0
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 0 0 2 0
            0x41, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00, // 10 0 0 1
            0x00, 0x00, 0x00, 0x02,             //   two weights
            0x00, 0x00, 0x00, 0x02, 0x3F, 0x80, 0x00, 0x00, // vertex 2, 1.0
            0x00, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, // vertex 0, 0.5
        };
        Mesh3D mesh;
        ASSERT_TRUE(readBytes(mesh, file));
        ASSERT_EQ(mesh.getElements().size(), 1u);
        EXPECT_EQ(mesh.getElements()[0].m_materialIndex, -2);
        ASSERT_EQ(mesh.getElements()[0].m_triangles.size(), 1u);
        EXPECT_EQ(mesh.getElements()[0].m_triangles[0].a, 2u);
        EXPECT_EQ(mesh.getElements()[0].m_triangles[0].c, 1u);
        ASSERT_EQ(mesh.getVertices().size(), 3u);
        const Mesh3D::UniqueVertex& first = mesh.getVertices()[0];
        EXPECT_EQ(first.m_position, Vec3d(1.0f, 2.0f, -3.0f));
        EXPECT_EQ(first.m_normal[0], 0x01020304u);
        EXPECT_EQ(first.m_normal[1], 0x05060708u);
        EXPECT_EQ(first.m_uv, Vec2d(0.5f, 0.25f));
        EXPECT_EQ(first.m_extra, 42u);
        EXPECT_EQ(mesh.getVertices()[2].m_position, Vec3d(100.0f, 0.0f, 0.0f));
        EXPECT_EQ(mesh.getVertices()[2].m_extra, 0xFFFFFFFFu);

        ASSERT_EQ(mesh.getSkinElements().size(), 1u);
        const Mesh3D::SkinElement& skin = mesh.getSkinElements()[0];
        EXPECT_EQ(skin.m_boneIndex, 7u);
        EXPECT_EQ(skin.m_name, StringID(uint32_t(0xDEADBEEFu)));
        EXPECT_EQ(skin.m_inverseBindMatrix.getRow(0), simd_tyg::Vector4(0.5f, 0, 0, 0));
        EXPECT_EQ(skin.m_inverseBindMatrix.getRow(3), simd_tyg::Vector4(-5.0f, 0, 0, 1));
        ASSERT_EQ(skin.m_weights.size(), 2u);
        EXPECT_EQ(skin.m_weights[0].m_index, 2u);
        EXPECT_EQ(skin.m_weights[1].m_weight, 0.5f);
        EXPECT_EQ(mesh.getBoneCount(), 8u);
        ASSERT_EQ(mesh.getSkinElementBones().size(), 1u);
        EXPECT_EQ(mesh.getSkinElementBones()[0], 7u);
        // Vertices 0 and 2 follow the one skin element; vertex 1 none.
        ASSERT_EQ(mesh.getOneMatrixVertices().size(), 2u);
        EXPECT_EQ(mesh.getOneMatrixVertices()[0].m_vertexIndex, 0u);
        EXPECT_EQ(mesh.getOneMatrixVertices()[1].m_vertexIndex, 2u);
        EXPECT_TRUE(mesh.getFourMatrixVertices().empty());
    }

    /// Bytes of the sample with one 32-bit word replaced, counted from the start of the file.
    Bytes withWord(Bytes bytes, size_t word, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[word * 4 + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
        return bytes;
    }

    TEST(Mesh3DTest, MalformedFilesFailAndLeaveAnEmptyMesh)
    {
        const Mesh3DDesc desc = sampleDesc();
        const Bytes good = Mesh3DWriter::write(desc);
        // Word positions in the sample: 0 version, 1 link, 2 element count, 3 material, 4 triangle
        // count, 5-10 the two triangles, 11 material, 12 triangle count, 13-15 its triangle,
        // 16 vertex count, 17-56 the vertices, 57 skin count, 58 bone, 59 name, 60-75 matrix,
        // 76 weight count, 77 first weight's vertex.
        Mesh3DDesc tooManyVertices;
        tooManyVertices.vertices.resize(Mesh3D::kMaxVertexCount + 1);
        tooManyVertices.elements.resize(1);
        tooManyVertices.elements[0].triangles = {{0, 1, 2}};
        Mesh3DDesc tooManySkins = sampleDesc();
        tooManySkins.skinElements.resize(Mesh3D::kMaxSkinElementCount + 1);
        struct Case
        {
            const char* what;
            Bytes bytes;
        };
        const Case cases[] = {
            {"one byte", Bytes(1, 0)},
            {"an element count beyond the bytes", withWord(good, 2, 0x10000000u)},
            {"a triangle count beyond the bytes", withWord(good, 4, 0x7FFFFFFFu)},
            {"a triangle index past the vertices", withWord(good, 7, 5)},
            {"a huge triangle index", withWord(good, 15, 0xFFFFFFFFu)},
            {"a vertex count beyond the bytes", withWord(good, 16, Mesh3D::kMaxVertexCount)},
            {"a vertex count that reads the skin data as vertices", withWord(good, 16, 6)},
            {"more vertices than 16-bit indices reach", Mesh3DWriter::write(tooManyVertices)},
            {"a skin count beyond the bytes", withWord(good, 57, 3)},
            {"more skin elements than a blend index byte names", Mesh3DWriter::write(tooManySkins)},
            {"a bone index past the palette's bound", withWord(good, 58, Mesh3D::kMaxBoneIndex + 1)},
            {"a weight count beyond the bytes", withWord(good, 76, 0x20000000u)},
            {"a weight's vertex past the vertices", withWord(good, 77, 5)},
            {"a trailing weight's vertex far off", withWord(good, good.size() / 4 - 2, 0x80000000u)},
        };
        TYG::Test::MemoryFileManager files;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            files.put(kFile, c.bytes);
            Mesh3D mesh;
            ASSERT_TRUE(readBytes(mesh, good)) << "the mesh holds data before the bad read";
            EXPECT_FALSE(mesh.readFile(Path(kFile), false));
            EXPECT_TRUE(isEmpty(mesh));
        }
        // Every field is needed: each cut of the good file fails.
        for (size_t length = 0; length < good.size(); ++length)
        {
            Mesh3D mesh;
            EXPECT_FALSE(readBytes(mesh, Bytes(good.begin(), good.begin() + length))) << length << " bytes";
            EXPECT_TRUE(isEmpty(mesh)) << length << " bytes";
        }
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
    }

    TEST(Mesh3DTest, MissingEmptyAndUnreadableFilesFailWithoutDecoding)
    {
        TYG::Test::MemoryFileManager files;
        files.put("meshes/empty.m3d", Bytes());
        files.putUnreadable("meshes/unreadable.m3d", 64);
        Mesh3D mesh;
        EXPECT_FALSE(mesh.readFile(Path("meshes/absent.m3d"), false));
        EXPECT_FALSE(mesh.readFile(Path("meshes/absent.m3d"), true));
        EXPECT_FALSE(mesh.readFile(Path("meshes/empty.m3d"), true));
        EXPECT_FALSE(mesh.readFile(Path("meshes/unreadable.m3d"), true)) << "a failed read is not a mesh";
        EXPECT_TRUE(isEmpty(mesh));
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());

        // The existence check asks the file manager; skipping it reads the file all the same.
        files.put(kFile, Mesh3DWriter::write(Mesh3DWriter::makeCube(1.0f)));
        EXPECT_TRUE(mesh.readFile(Path(kFile), true));
        EXPECT_EQ(mesh.getVertices().size(), 24u);
    }

    TEST(Mesh3DTest, AnyVersionIsReadWithTheSameLayoutAndTheLargestMeshFits)
    {
        Mesh3DDesc desc = Mesh3DWriter::makeCube(1.0f);
        desc.version = 9;
        Mesh3D mesh;
        ASSERT_TRUE(readBytes(mesh, Mesh3DWriter::write(desc)));
        EXPECT_EQ(mesh.getElements()[0].m_triangles.size(), 12u);

        Mesh3DDesc largest;
        largest.vertices.resize(Mesh3D::kMaxVertexCount);
        largest.elements.resize(1);
        largest.elements[0].triangles = {{0, Mesh3D::kMaxVertexCount - 1, 1}};
        ASSERT_TRUE(readBytes(mesh, Mesh3DWriter::write(largest)));
        EXPECT_EQ(mesh.getVertices().size(), Mesh3D::kMaxVertexCount);
        EXPECT_FALSE(mesh.needSkinning());
        EXPECT_EQ(mesh.getBoneCount(), 0u);
        EXPECT_TRUE(mesh.getSkinElementBones().empty());
    }

    // ---- Skinning ----

    /// One vertex per case; skin element s gives vertex v the weight weights[v][s] when it is not 0.
    struct SkinCase
    {
        const char* what;
        std::vector<float> weights; // by skin element
        std::vector<std::pair<uint32_t, float>> expected; // (skin element, weight) in the kept order
    };

    const std::vector<SkinCase>& skinCases()
    {
        static const std::vector<SkinCase> cases = {
            {"three weights", {0.5f, 0.3f, 0.2f}, {{0, 0.5f}, {1, 0.3f}, {2, 0.2f}}},
            // The smallest (element 2) goes; the last (element 4) takes its place.
            {"five influences", {0.1f, 0.3f, 0.05f, 0.4f, 0.15f}, {{0, 0.1f / 0.95f}, {1, 0.3f / 0.95f}, {4, 0.15f / 0.95f}, {3, 0.4f / 0.95f}}},
            {"five equal influences: the first goes", {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, {{4, 0.25f}, {1, 0.25f}, {2, 0.25f}, {3, 0.25f}}},
            {"0.005 dropped", {0.6f, 0.395f, 0.005f}, {{0, 0.6f / 0.995f}, {1, 0.395f / 0.995f}}},
            {"0.01 is not above the threshold", {0.0f, 0.01f, 0.5f}, {{2, 1.0f}}},
            {"a single weight becomes 1", {0.0f, 0.0f, 0.0f, 0.7f}, {{3, 1.0f}}},
            {"only a small weight: no entry", {0.005f}, {}},
            {"no weight at all", {}, {}},
        };
        return cases;
    }

    /// The cases' vertices under five skin elements of bones 4, 1, 9, 0 and 2.
    void fillSkinned(Mesh3D& mesh)
    {
        const std::vector<SkinCase>& cases = skinCases();
        ASSERT_TRUE(mesh.getVertices().resize(cases.size()));
        ASSERT_TRUE(mesh.getSkinElements().resize(5));
        const uint32_t bones[5] = {4, 1, 9, 0, 2};
        for (uint32_t s = 0; s < 5; ++s)
        {
            Mesh3D::SkinElement& skin = mesh.getSkinElements()[s];
            skin.m_boneIndex = bones[s];
            for (uint32_t v = 0; v < cases.size(); ++v)
                if (s < cases[v].weights.size() && cases[v].weights[s] != 0.0f)
                {
                    Mesh3D::IndexWeight weight;
                    weight.m_index = v;
                    weight.m_weight = cases[v].weights[s];
                    ASSERT_TRUE(skin.m_weights.push_back(weight));
                }
        }
    }

    TEST(Mesh3DSkinningTest, EachVertexKeepsItsFourLargestWeightsAboveOneHundredthNormalised)
    {
        Mesh3D mesh;
        fillSkinned(mesh);
        ASSERT_TRUE(mesh.buildSkinning());
        EXPECT_EQ(mesh.getBoneCount(), 10u);
        ASSERT_EQ(mesh.getSkinElementBones().size(), 5u);
        EXPECT_EQ(mesh.getSkinElementBones()[2], 9u);

        const std::vector<SkinCase>& cases = skinCases();
        for (uint32_t v = 0; v < cases.size(); ++v)
        {
            SCOPED_TRACE(cases[v].what);
            std::vector<std::pair<uint32_t, float>> got;
            for (const Mesh3D::SkinVertexOneMatrix& one : mesh.getOneMatrixVertices())
                if (one.m_vertexIndex == v)
                    got.push_back({one.m_skinElement, 1.0f});
            for (const Mesh3D::SkinVertexFourMatrices& four : mesh.getFourMatrixVertices())
                if (four.m_vertexIndex == v)
                {
                    EXPECT_TRUE(got.empty()) << "one entry per vertex";
                    EXPECT_GE(four.m_count, 2u);
                    for (uint32_t k = 0; k < four.m_count; ++k)
                        got.push_back({four.m_weights[k].m_index, four.m_weights[k].m_weight});
                }
            ASSERT_EQ(got.size(), cases[v].expected.size());
            for (size_t k = 0; k < got.size(); ++k)
            {
                EXPECT_EQ(got[k].first, cases[v].expected[k].first) << "slot " << k;
                EXPECT_NEAR(got[k].second, cases[v].expected[k].second, 1e-6f) << "slot " << k;
            }
        }
    }

    TEST(Mesh3DSkinningTest, BlendWordsPackFourByteWeightsSummingTo255AndByteIndices)
    {
        struct Case
        {
            uint32_t indices[4];
            float weights[4];
            uint8_t bytes[4];
        };
        const Case cases[] = {
            {{0, 1, 2, 0}, {0.5f, 0.3f, 0.2f, 0.0f}, {128, 76, 51, 0}},
            {{7, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}, {255, 0, 0, 0}},
            {{0, 1, 2, 3}, {0.25f, 0.25f, 0.25f, 0.25f}, {66, 63, 63, 63}},
            // The first weight is not read: its byte is what the other three leave.
            {{0, 1, 0, 0}, {0.9f, 0.6f, 0.0f, 0.0f}, {102, 153, 0, 0}},
            // Out-of-range weights are held to a byte; the bytes still sum to 255 modulo 256.
            {{0, 1, 2, 3}, {0.0f, 2.0f, -1.0f, 0.0f}, {0, 255, 0, 0}},
            {{0x1FF, 0x102, 3, 4}, {0.4f, 0.3f, 0.2f, 0.1f}, {103, 76, 51, 25}},
        };
        for (const Case& c : cases)
        {
            VertexPNCTBIBW vertex;
            vertex.setBlend(c.indices[0], c.weights[0], c.indices[1], c.weights[1], c.indices[2], c.weights[2],
                            c.indices[3], c.weights[3]);
            uint32_t expectedIndices = 0;
            uint32_t expectedWeights = 0;
            for (int k = 0; k < 4; ++k)
            {
                expectedIndices |= (c.indices[k] & 0xFFu) << (8 * k);
                expectedWeights |= uint32_t(c.bytes[k]) << (8 * k);
            }
            EXPECT_EQ(vertex.m_blendIndices, expectedIndices) << c.weights[1];
            EXPECT_EQ(vertex.m_blendWeights, expectedWeights) << c.weights[1];
            const uint32_t w = vertex.m_blendWeights;
            EXPECT_EQ(((w & 0xFF) + ((w >> 8) & 0xFF) + ((w >> 16) & 0xFF) + (w >> 24)) % 256, 255u);
        }
    }

    // ---- Bounds ----

    TEST(Mesh3DTest, TheLocalBoxIsComputedOnceAndTransformedByItsCorners)
    {
        Mesh3D empty;
        empty.computeAABB();
        EXPECT_EQ(empty.getAABBMin(), Vec3d(FLT_MAX, FLT_MAX, FLT_MAX));
        EXPECT_EQ(empty.getAABBMax(), Vec3d(-FLT_MAX, -FLT_MAX, -FLT_MAX));

        Mesh3D mesh;
        ASSERT_TRUE(readBytes(mesh, Mesh3DWriter::write(sampleDesc())));
        mesh.computeAABB();
        EXPECT_EQ(mesh.getAABBMin(), Vec3d(0.0f, -2.0f, 2.0f));
        EXPECT_EQ(mesh.getAABBMax(), Vec3d(4.0f, 0.0f, 6.0f));
        mesh.getVertices()[0].m_position = Vec3d(-50.0f, 0.0f, 0.0f);
        mesh.computeAABB();
        EXPECT_EQ(mesh.getAABBMin().x(), 0.0f) << "kept from the first computation";

        AABB3d box;
        mesh.getTransformedAABB(box, simd_tyg::Matrix44::Identity());
        EXPECT_EQ(box.getMin(), mesh.getAABBMin());
        EXPECT_EQ(box.getMax(), mesh.getAABBMax());

        // A quarter turn about z (x goes to y, y to -x), then a move by (10, 20, 30).
        simd_tyg::Matrix44 m;
        m.setRow(0, simd_tyg::Vector4(0, 1, 0, 0));
        m.setRow(1, simd_tyg::Vector4(-1, 0, 0, 0));
        m.setRow(3, simd_tyg::Vector4(10, 20, 30, 1));
        mesh.getTransformedAABB(box, m);
        EXPECT_EQ(box.getMin(), Vec3d(10.0f, 20.0f, 32.0f));
        EXPECT_EQ(box.getMax(), Vec3d(12.0f, 24.0f, 36.0f));
    }

    TEST(Mesh3DTest, ASingularBindMatrixGetsTheIdentityAsItsInverse)
    {
        Mesh3DDesc desc = sampleDesc();
        desc.skinElements[1].bindMatrix.fill(0.0f);
        desc.skinElements[1].bindMatrix[0] = 3.0f;
        Mesh3D mesh;
        ASSERT_TRUE(readBytes(mesh, Mesh3DWriter::write(desc)));
        EXPECT_EQ(mesh.getSkinElements()[1].m_inverseBindMatrix, simd_tyg::Matrix44::Identity());
    }
}
