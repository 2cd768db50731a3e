#include "render/Mesh3DResource.h"

#include "BufferDeviceAdapter.h"
#include "MemoryFileManager.h"
#include "Mesh3DWriter.h"
#include "files/resource/ResourceLoader.h"
#include "render/GFXMaterialSerializable.h"
#include "render/GPUBuffers.h"
#include "render/Mesh3D.h"
#include "render/TYG_Mesh.h"
#include "render/Texture.h"
#include "render/VertexFormats.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <memory>
#include <vector>

namespace TYG::test::mesh3dresource
{
    using DataKit::Mesh3DDesc;
    using DataKit::Mesh3DWriter;

    constexpr const char* kFile = "meshes/thing.m3d";

    template <class Vertex>
    Vertex vertexAt(const BufferDeviceAdapter& adapter, const TYG_VertexBuffer* buffer, uint32_t index)
    {
        Vertex vertex;
        std::memcpy(&vertex, adapter.storage(buffer->m_handle) + index * sizeof(Vertex), sizeof(Vertex));
        return vertex;
    }

    std::vector<uint16_t> indicesOf(const BufferDeviceAdapter& adapter, const TYG_IndexBuffer* buffer)
    {
        std::vector<uint16_t> indices(buffer->m_count);
        if (!indices.empty())
            std::memcpy(indices.data(), adapter.storage(buffer->m_handle), indices.size() * 2);
        return indices;
    }

    /// Three elements (the second without triangles) over four vertices.
    Mesh3DDesc threeElements()
    {
        Mesh3DDesc desc;
        desc.elements.resize(3);
        desc.elements[0].triangles = {{0, 1, 2}, {3, 2, 1}};
        desc.elements[1].materialIndex = 1;
        desc.elements[2].materialIndex = 2;
        desc.elements[2].triangles = {{3, 0, 2}};
        for (uint32_t i = 0; i < 4; ++i)
        {
            DataKit::Mesh3DVertexDesc v;
            v.x = float(i);
            v.y = float(2 * i);
            v.z = -float(i);
            v.normal0 = 0x11111111u * (i + 1);
            v.normal1 = 0x80000000u | i;
            v.u = 0.5f * float(i);
            v.v = 0.25f;
            desc.vertices.push_back(v);
        }
        return desc;
    }

    class Mesh3DResourceTest : public ::testing::Test
    {
    protected:
        /// A resource loaded from the file written from desc (nothing written for null).
        std::unique_ptr<Mesh3DResource> load(const Mesh3DDesc* desc)
        {
            if (desc != nullptr)
                m_files.put(kFile, Mesh3DWriter::write(*desc));
            else
                m_files.remove(kFile);
            auto resource = std::make_unique<Mesh3DResource>(Path(kFile));
            EXPECT_TRUE(resource->tryLoadFile()) << "loading always reports success";
            return resource;
        }

        TYG::Test::MemoryFileManager m_files;
        BufferDeviceAdapter m_adapter;
    };

    TEST_F(Mesh3DResourceTest, LoadingBuildsAnIndexBufferPerElementAndThePlainVertexBuffer)
    {
        const Mesh3DDesc desc = threeElements();
        std::unique_ptr<Mesh3DResource> resource = load(&desc);
        ASSERT_NE(resource->getMesh3D(), nullptr);
        EXPECT_EQ(resource->getType(), uint32_t(ResourceType_Mesh3D));
        EXPECT_TRUE(resource->getMesh3D()->isAABBComputed());
        EXPECT_EQ(resource->getMesh3D()->getAABBMax(), Vec3d(3.0f, 6.0f, 0.0f));

        ASSERT_EQ(resource->getIndexBufferCount(), 3u);
        const std::vector<std::vector<uint16_t>> expected = {{0, 1, 2, 3, 2, 1}, {}, {3, 0, 2}};
        for (uint32_t e = 0; e < 3; ++e)
        {
            const TYG_IndexBuffer* indices = resource->getIndexBuffer(e);
            ASSERT_NE(indices, nullptr);
            EXPECT_FALSE(indices->m_dynamic);
            EXPECT_EQ(indicesOf(m_adapter, indices), expected[e]) << "element " << e;
        }
        EXPECT_EQ(resource->getIndexBuffer(3), nullptr);

        const TYG_VertexBuffer* vertices = resource->getVertexBuffer();
        ASSERT_NE(vertices, nullptr);
        EXPECT_EQ(vertices->m_vertexFormat, 15u);
        EXPECT_EQ(vertices->m_stride, 32u);
        EXPECT_EQ(vertices->m_vertexCount, 4u);
        EXPECT_EQ(vertices->m_tag, 7u);
        EXPECT_FALSE(vertices->m_dynamic);
        ASSERT_EQ(m_adapter.m_vertexLocks.size(), 1u);
        EXPECT_EQ(m_adapter.m_vertexLocks[0].size, 4u * 32u) << "one whole-buffer lock";
        for (uint32_t i = 0; i < 4; ++i)
        {
            const VertexPNCT v = vertexAt<VertexPNCT>(m_adapter, vertices, i);
            const DataKit::Mesh3DVertexDesc& d = desc.vertices[i];
            EXPECT_EQ(v.m_pos, Vec3d(d.x, d.y, d.z));
            EXPECT_EQ(v.m_normal[0], d.normal0);
            EXPECT_EQ(v.m_normal[1], d.normal1);
            EXPECT_EQ(v.m_color, 0xFFFFFFFFu);
            EXPECT_EQ(v.m_uv, Vec2d(d.u, d.v));
        }
    }

    TEST_F(Mesh3DResourceTest, ASkinnedMeshGetsTheFortyByteVertexWithItsBlendWords)
    {
        // Vertex 0: one element; 1: 0.5, 0.3, 0.2; 2: five influences; 3: only a dropped weight.
        Mesh3DDesc desc = threeElements();
        const float weights[5][4] = {
            {0.0f, 0.5f, 0.1f, 0.0f},
            {0.8f, 0.3f, 0.3f, 0.005f},
            {0.0f, 0.2f, 0.05f, 0.0f},
            {0.0f, 0.0f, 0.4f, 0.0f},
            {0.0f, 0.0f, 0.15f, 0.0f},
        };
        for (uint32_t s = 0; s < 5; ++s)
        {
            DataKit::Mesh3DSkinElementDesc skin;
            skin.boneIndex = 10 + s;
            for (uint32_t v = 0; v < 4; ++v)
                if (weights[s][v] != 0.0f)
                    skin.weights.push_back({v, weights[s][v]});
            desc.skinElements.push_back(skin);
        }
        std::unique_ptr<Mesh3DResource> resource = load(&desc);
        const TYG_VertexBuffer* vertices = resource->getVertexBuffer();
        ASSERT_NE(vertices, nullptr);
        EXPECT_EQ(vertices->m_vertexFormat, 0x3000Fu);
        EXPECT_EQ(vertices->m_stride, 40u);
        EXPECT_EQ(resource->getMesh3D()->getBoneCount(), 15u);

        struct Expected
        {
            uint8_t indices[4];
            uint8_t weights[4];
        };
        const Expected expected[4] = {
            {{1, 0, 0, 0}, {255, 0, 0, 0}},
            {{0, 1, 2, 0}, {128, 76, 51, 0}},
            // 0.05 (element 2) goes, element 4 takes its place: 0.1, 0.3, 0.15, 0.4 over 0.95.
            {{0, 1, 4, 3}, {28, 80, 40, 107}},
            {{0, 0, 0, 0}, {255, 0, 0, 0}}, // no weight left: skin element 0 alone
        };
        for (uint32_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            const VertexPNCTBIBW v = vertexAt<VertexPNCTBIBW>(m_adapter, vertices, i);
            EXPECT_EQ(v.m_pos, Vec3d(desc.vertices[i].x, desc.vertices[i].y, desc.vertices[i].z));
            EXPECT_EQ(v.m_normal[0], desc.vertices[i].normal0);
            EXPECT_EQ(v.m_color, 0xFFFFFFFFu);
            EXPECT_EQ(v.m_uv, Vec2d(desc.vertices[i].u, desc.vertices[i].v));
            uint32_t indices = 0;
            uint32_t packed = 0;
            for (int k = 0; k < 4; ++k)
            {
                indices |= uint32_t(expected[i].indices[k]) << (8 * k);
                packed |= uint32_t(expected[i].weights[k]) << (8 * k);
            }
            EXPECT_EQ(v.m_blendIndices, indices);
            EXPECT_EQ(v.m_blendWeights, packed);
        }
    }

    TEST_F(Mesh3DResourceTest, AMissingOrMalformedFileLoadsAnEmptyMesh)
    {
        Mesh3DDesc bad = threeElements();
        bad.elements[2].triangles[0][1] = 4; // one past the vertices
        for (const Mesh3DDesc* desc : {static_cast<const Mesh3DDesc*>(nullptr), static_cast<const Mesh3DDesc*>(&bad)})
        {
            SCOPED_TRACE(desc == nullptr ? "missing" : "index out of range");
            std::unique_ptr<Mesh3DResource> resource = load(desc);
            const Mesh3D* mesh = resource->getMesh3D();
            ASSERT_NE(mesh, nullptr);
            EXPECT_TRUE(mesh->getElements().empty());
            EXPECT_TRUE(mesh->getVertices().empty());
            EXPECT_EQ(resource->getIndexBufferCount(), 0u);
            ASSERT_NE(resource->getVertexBuffer(), nullptr);
            EXPECT_EQ(resource->getVertexBuffer()->m_vertexCount, 0u);
            EXPECT_EQ(resource->getVertexBuffer()->m_vertexFormat, 15u);
            EXPECT_EQ(mesh->getAABBMin(), Vec3d(FLT_MAX, FLT_MAX, FLT_MAX));

            TYG_Mesh target;
            resource->getMesh3D()->bindToMesh(resource.get(), &target);
            EXPECT_EQ(target.getNbMeshElement(), 0u);
            EXPECT_EQ(target.getCurrentVB(), nullptr);
        }
        EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
    }

    TEST_F(Mesh3DResourceTest, UnloadingReleasesTheBuffersThreeFramesLaterAndOnlyOnce)
    {
        const Mesh3DDesc desc = threeElements();
        std::unique_ptr<Mesh3DResource> resource = load(&desc);
        const uint64_t vertexHandle = resource->getVertexBuffer()->m_handle;
        GFXAdapter_VertexBufferManager& buffers = m_adapter.getVertexBufferManager();
        resource->flushPhysicalData();
        EXPECT_EQ(resource->getMesh3D(), nullptr);
        EXPECT_EQ(resource->getVertexBuffer(), nullptr);
        EXPECT_EQ(resource->getIndexBufferCount(), 0u);
        EXPECT_EQ(buffers.getPendingReleaseCount(), 4u);
        resource->flushPhysicalData();
        EXPECT_EQ(buffers.getPendingReleaseCount(), 4u) << "the second unload finds nothing";

        for (int frame = 0; frame < 3; ++frame)
            buffers.updateDelayedReleases();
        EXPECT_TRUE(m_adapter.m_releasedVertexHandles.empty()) << "still in use by frames in flight";
        buffers.updateDelayedReleases();
        EXPECT_EQ(m_adapter.m_releasedVertexHandles, std::vector<uint64_t>{vertexHandle});
        EXPECT_EQ(m_adapter.m_releasedIndexHandles.size(), 3u);

        // Loaded again, then destroyed: the destructor unloads.
        ASSERT_TRUE(resource->tryLoadFile());
        EXPECT_EQ(resource->getIndexBufferCount(), 3u);
        resource.reset();
        EXPECT_EQ(buffers.getPendingReleaseCount(), 4u);
    }

    TEST_F(Mesh3DResourceTest, BindingFillsTheTargetFromTheResourceBuffers)
    {
        const Mesh3DDesc desc = threeElements();
        std::unique_ptr<Mesh3DResource> resource = load(&desc);
        Mesh3D* mesh = resource->getMesh3D();
        TYG_Mesh target;
        // A target that held something: binding starts from nothing.
        target.addMeshElement();
        target.addMeshElement();
        target.addMeshElement();
        target.addMeshElement();
        simd_tyg::Matrix44 moved;
        moved.setRow(3, simd_tyg::Vector4(5, 5, 5, 1));
        target.setMatrix(moved);

        mesh->bindToMesh(resource.get(), &target);
        ASSERT_EQ(target.getNbMeshElement(), 3u);
        const uint32_t counts[3] = {6, 0, 3};
        for (uint32_t e = 0; e < 3; ++e)
        {
            EXPECT_EQ(target.getMeshElement(e).m_indexBuffer, resource->getIndexBuffer(e));
            EXPECT_EQ(target.getMeshElement(e).m_count, counts[e]);
            EXPECT_EQ(target.getMeshElement(e).m_startIndex, 0u);
        }
        EXPECT_EQ(target.getCurrentVB(), resource->getVertexBuffer());
        EXPECT_FALSE(target.isDoubleBuffered());
        EXPECT_EQ(target.getMatrix(), simd_tyg::Matrix44::Identity());
        EXPECT_EQ(mesh->getCurrentVertices(), &mesh->getVertices());

        Mesh3D::clearMesh(&target);
        EXPECT_EQ(target.getNbMeshElement(), 0u);
        EXPECT_EQ(target.getCurrentVB(), nullptr);
    }

    TEST_F(Mesh3DResourceTest, EachElementTakesTheComponentsMaterialElseTheTemplatesElseNone)
    {
        // Material indices of the elements, per case; component and template lists told apart by
        // their blend modes (component 10 + i, template 20 + i); a component material with a
        // texture has a valid resource.
        Texture texture(Path("t/a.tga"));
        struct Case
        {
            const char* what;
            int32_t materialIndex;
            uint32_t componentCount;
            bool componentHasTexture;
            uint32_t templateCount;
            uint32_t expectedBlend; // 0: the element gets no material of its own
        };
        const Case cases[] = {
            {"beyond the component's list: the template's", 1, 1, true, 2, 21},
            {"a component material with a resource wins", 0, 1, true, 2, 10},
            {"without a resource the template's wins", 0, 1, false, 2, 20},
            {"without a resource and beyond the template: the component's", 1, 2, false, 1, 11},
            {"beyond both lists: none", 3, 2, true, 2, 0},
            {"a negative index is beyond both", -1, 2, true, 2, 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            Mesh3DDesc desc = threeElements();
            desc.elements.resize(1);
            desc.elements[0].materialIndex = c.materialIndex;
            std::unique_ptr<Mesh3DResource> resource = load(&desc);
            BaseSacVector<GFXMaterialSerializable> component;
            BaseSacVector<GFXMaterialSerializable> fromTemplate;
            ASSERT_TRUE(component.resize(c.componentCount));
            ASSERT_TRUE(fromTemplate.resize(c.templateCount));
            for (uint32_t i = 0; i < c.componentCount; ++i)
            {
                component[i].setBlendMode(10 + i);
                if (c.componentHasTexture)
                    component[i].setTexture(0, &texture);
            }
            for (uint32_t i = 0; i < c.templateCount; ++i)
                fromTemplate[i].setBlendMode(20 + i);

            TYG_Mesh target;
            target.addMaterial(GFX_MATERIAL()); // dropped: the list starts anew
            resource->getMesh3D()->bindToMesh(resource.get(), &target);
            resource->applyMaterials(&target, component, fromTemplate);
            ASSERT_EQ(target.getNbMaterial(), 1u);
            EXPECT_EQ(target.getMeshElement(0).m_materialIndex, 0u);
            EXPECT_EQ(target.getMaterial(0).getBlendMode(), c.expectedBlend == 0 ? GFX_MATERIAL().getBlendMode()
                                                                                   : c.expectedBlend);
        }
    }

    TEST_F(Mesh3DResourceTest, MaterialsAreAddedPerElementAndTheDefaultCoversAllElements)
    {
        const Mesh3DDesc desc = threeElements(); // material indices 0, 1, 2
        std::unique_ptr<Mesh3DResource> resource = load(&desc);
        BaseSacVector<GFXMaterialSerializable> component;
        ASSERT_TRUE(component.resize(3));
        for (uint32_t i = 0; i < 3; ++i)
            component[i].setBlendMode(30 + i);
        component[2].setBlendMode(30); // the same material twice is stored twice
        TYG_Mesh target;
        resource->getMesh3D()->bindToMesh(resource.get(), &target);
        resource->applyMaterials(&target, component, BaseSacVector<GFXMaterialSerializable>());
        ASSERT_EQ(target.getNbMaterial(), 3u);
        for (uint32_t e = 0; e < 3; ++e)
        {
            EXPECT_EQ(target.getMeshElement(e).m_materialIndex, e);
            EXPECT_EQ(target.getMeshElementMaterial(e).getBlendMode(), component[e].getBlendMode());
        }

        Mesh3DResource::applyDefaultMaterial(&target);
        ASSERT_EQ(target.getNbMaterial(), 1u);
        EXPECT_TRUE(target.getMaterial(0) == GFX_MATERIAL());
        for (uint32_t e = 0; e < 3; ++e)
            EXPECT_EQ(target.getMeshElement(e).m_materialIndex, 0u);
    }

    TEST(Mesh3DResourceLoaderTest, TheLoaderMakesAMeshResourceForType6)
    {
        ResourceLoader loader;
        Resource* resource = loader.createResource(Path("meshes/a.m3d"), ResourceType_Mesh3D);
        ASSERT_NE(resource, nullptr);
        EXPECT_TRUE(resource->IsClassCRC(Mesh3DResource::GetClassCRCStatic()));
        EXPECT_EQ(static_cast<Mesh3DResource*>(resource)->getMesh3D(), nullptr) << "nothing before the load";
        loader.deleteUnmanagedResource(resource);
    }
}
