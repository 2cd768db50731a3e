// Static meshes: how elements are grouped by depth, what is baked into each group's buffers,
// what is filed each frame, where the meshes and the boxes follow the actor, and the data.

#include "BinaryStream.h"
#include "BufferDeviceAdapter.h"
#include "ComponentTestEnv.h"
#include "core/serialize/CSerializerObject.h"
#include "render/GFX_Zlist.h"
#include "render/GPUBuffers.h"
#include "render/StaticMeshVertexComponent.h"
#include "render/View.h"
#include "render/ZListViewNode.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace TYG::test::StaticMeshVertexComponentTest
{
    namespace
    {
        VertexPNC3T vertex(float x, float y, uint32_t color, float u = 0.0f)
        {
            VertexPNC3T v;
            std::memset(static_cast<void*>(&v), 0, sizeof(v)); // the constructor leaves fields unset
            v.setData(Vec3d(x, y, 0.0f), color, Vec2d(u, 1.0f - u));
            return v;
        }

        // An element at depth z with count vertices and one index per vertex, in reverse.
        StaticMeshElement element(float z, uint32_t count, bool full = false, Color tint = Color(1, 1, 1, 1),
                                  uint32_t vertexColor = 0xFFFFFFFFu)
        {
            StaticMeshElement e;
            e.m_pos = Vec3d(0.0f, 0.0f, z);
            e.m_color = tint;
            e.m_fullVertexFormat = full;
            for (uint32_t i = 0; i < count; ++i)
            {
                e.m_vertices.push_back(vertex(float(i % 7), float(i % 5), vertexColor, float(i)));
                e.m_indices.push_back(static_cast<uint16_t>(count - 1 - i));
            }
            return e;
        }

        class StaticMeshTest : public ComponentTest
        {
        protected:
            void SetUp() override
            {
                ComponentTest::SetUp();
                if (IsSkipped())
                    return;
                m_meshTemplate = new StaticMeshVertexComponent_Template;
                m_template.getComponents().push_back(m_meshTemplate);
            }
            void TearDown() override
            {
                View::deleteAllViews();
                View::setMainView(nullptr);
                View::setCurrentView(nullptr);
                ComponentTest::TearDown(); // the scene goes while the adapter still lives
            }

            // The actor at (4, 6), depth 3, carrying the elements as its data gave them.
            StaticMeshVertexComponent* make(const std::vector<StaticMeshElement>& elements, float mergeDistance = 0.1f)
            {
                auto* read = new StaticMeshVertexComponent;
                for (const StaticMeshElement& e : elements)
                    read->getStaticMeshElments().push_back(e);
                read->setZMergeDistance(mergeDistance);
                m_actor = new TemplateActor;
                m_actor->addComponent(read);
                load(m_actor, "mesh", &m_template, Vec3d(4.0f, 6.0f, 3.0f));
                return m_actor->GetComponent<StaticMeshVertexComponent>();
            }

            const uint8_t* vertices(const TYG_Mesh& mesh) const { return m_adapter.storage(mesh.getCurrentVB()->m_handle); }
            const uint16_t* indices(const TYG_Mesh& mesh) const
            {
                return reinterpret_cast<const uint16_t*>(m_adapter.storage(mesh.getMeshElement(0).m_indexBuffer->m_handle));
            }

            BufferDeviceAdapter m_adapter;
            Actor_Template m_template;
            StaticMeshVertexComponent_Template* m_meshTemplate = nullptr; // owned by m_template
            TemplateActor* m_actor = nullptr;
        };

        struct Group
        {
            uint32_t firstElement, elementCount, vertexCount;
            float z;
        };
    }

    TEST_F(StaticMeshTest, ElementsAreSortedStablyAndGroupedByDepth)
    {
        struct Case
        {
            const char* name;
            std::vector<float> z;
            float merge;
            std::vector<uint32_t> order;
            std::vector<Group> groups;
        };
        const Case cases[] = {
            // 0.1 - 0 is not greater than 0.1: it joins; the group's depth stays its first's.
            {"merge distance is inclusive", {0.0f, 0.05f, 0.1f, 0.2f}, 0.1f, {0, 1, 2, 3},
             {{0, 3, 9, 0.0f}, {3, 1, 3, 0.2f}}},
            {"sorted by depth, equal depths keep their order", {0.5f, -1.0f, 0.5f, -1.0f}, 0.1f, {1, 3, 0, 2},
             {{0, 2, 6, -1.0f}, {2, 2, 6, 0.5f}}},
            {"each apart", {2.0f, 1.0f}, 0.5f, {1, 0}, {{0, 1, 3, 1.0f}, {1, 1, 3, 2.0f}}},
            {"none", {}, 0.1f, {}, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            std::vector<StaticMeshElement> elements;
            for (float z : c.z)
                elements.push_back(element(z, 3));
            StaticMeshVertexComponent* mesh = make(elements, c.merge);
            ASSERT_NE(mesh, nullptr);
            ASSERT_EQ(mesh->getOrder().size(), c.order.size());
            for (uint32_t i = 0; i < c.order.size(); ++i)
                EXPECT_EQ(mesh->getOrder()[i], c.order[i]);
            ASSERT_EQ(mesh->getZData().size(), c.groups.size());
            ASSERT_EQ(mesh->getMeshes().size(), c.groups.size());
            for (uint32_t i = 0; i < c.groups.size(); ++i)
            {
                const MeshZData& group = mesh->getZData()[i];
                EXPECT_EQ(group.m_firstElement, c.groups[i].firstElement);
                EXPECT_EQ(group.m_elementCount, c.groups[i].elementCount);
                EXPECT_EQ(group.m_vertexCount, c.groups[i].vertexCount);
                EXPECT_EQ(group.m_indexCount, c.groups[i].vertexCount);
                EXPECT_EQ(group.m_z, c.groups[i].z);
            }
        }
    }

    TEST_F(StaticMeshTest, GroupsBakeTintsAndOffsetTheirIndices)
    {
        const Color green(1.0f, 0.0f, 1.0f, 0.0f);
        StaticMeshVertexComponent* mesh =
            make({element(0.0f, 3), element(0.05f, 4, false, green, 0xFF80FF40u), element(1.0f, 2, true),
                  element(1.0f, 1)});
        ASSERT_EQ(mesh->getMeshes().size(), 2u);

        // The short format: position, colour, uv, 24 bytes each.
        const TYG_Mesh& shortMesh = mesh->getMeshes()[0];
        ASSERT_NE(shortMesh.getCurrentVB(), nullptr);
        EXPECT_EQ(shortMesh.getCurrentVB()->m_stride, 24u);
        EXPECT_EQ(shortMesh.getCurrentVB()->m_vertexFormat, 7u);
        EXPECT_EQ(shortMesh.getCurrentVB()->m_vertexCount, 7u);
        const auto* pct = reinterpret_cast<const VertexPCT*>(vertices(shortMesh));
        EXPECT_EQ(pct[0].m_color, 0xFEFEFEFEu) << "255 x 255 >> 8 is 254";
        EXPECT_EQ(pct[3].m_color, 0xFE00FE00u) << "0xFF80FF40 tinted by opaque green";
        EXPECT_EQ(pct[4].m_pos, Vec3d(1.0f, 1.0f, 0.0f));
        EXPECT_EQ(pct[4].m_uv, Vec2d(1.0f, 0.0f));
        const uint16_t* shortIndices = indices(shortMesh);
        const uint16_t expectedShort[] = {2, 1, 0, 6, 5, 4, 3};
        for (uint32_t i = 0; i < 7; ++i)
            EXPECT_EQ(shortIndices[i], expectedShort[i]) << i;
        EXPECT_EQ(shortMesh.getMeshElement(0).m_count, 7u);

        // One full-format element makes the whole group 64-byte vertices, every field kept.
        const TYG_Mesh& fullMesh = mesh->getMeshes()[1];
        EXPECT_EQ(fullMesh.getCurrentVB()->m_stride, 64u);
        EXPECT_EQ(fullMesh.getCurrentVB()->m_vertexFormat, 0x8187u);
        const auto* full = reinterpret_cast<const VertexPNC3T*>(vertices(fullMesh));
        EXPECT_EQ(full[2].m_pos, Vec3d(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(full[1].m_uv, Vec2d(1.0f, 0.0f));
        EXPECT_EQ(full[2].m_color, 0xFEFEFEFEu);
        const uint16_t* fullIndices = indices(fullMesh);
        EXPECT_EQ(fullIndices[2], 2u);
    }

    TEST_F(StaticMeshTest, AGroupClosesBeforeItsVerticesOutgrowSixteenBitIndices)
    {
        StaticMeshVertexComponent* mesh = make({element(0.0f, 40000), element(0.0f, 30000), element(0.0f, 25536)});
        ASSERT_EQ(mesh->getZData().size(), 2u);
        EXPECT_EQ(mesh->getZData()[0].m_vertexCount, 40000u);
        EXPECT_EQ(mesh->getZData()[1].m_vertexCount, 55536u) << "exactly 65536 would still fit";
        // The second group's first element starts again from index base 0.
        EXPECT_EQ(indices(mesh->getMeshes()[1])[0], 29999u);
        EXPECT_EQ(indices(mesh->getMeshes()[1])[30000], 30000u + 25535u);
        EXPECT_EQ(indices(mesh->getMeshes()[0])[0], 39999u);
    }

    TEST_F(StaticMeshTest, EachGroupIsFiledAtItsDepthAndTheMatrixFollowsOnlyWhenAsked)
    {
        m_singletons.incrementFrameCounter();
        View* view = View::createView("main", 2, true, 0, nullptr);
        view->setActive(true);
        view->setZlistID(m_adapter.getZListManager().acquireZlistID());
        ViewVector views;
        views.push_back(view);
        auto& zlist = m_adapter.getZListManager().getNode(view->getZlistID())->getList<ZLIST_REGULAR>();

        for (bool everyFrame : {false, true})
        {
            SCOPED_TRACE(everyFrame);
            StaticMeshVertexComponent* mesh = make({element(0.0f, 3), element(0.5f, 3)});
            mesh->setUpdateEveryFrame(everyFrame);
            mesh->setAlpha(0.25f);
            mesh->Update(0.0f);
            const simd_tyg::Matrix44 first = mesh->getMeshes()[0].getMatrix();
            EXPECT_EQ(first.get(3, 0), 4.0f);
            EXPECT_EQ(first.get(3, 1), 6.0f);
            EXPECT_EQ(first.get(3, 2), 3.0f);
            EXPECT_EQ(mesh->getMeshes()[0].getCommonParam().m_boundingBox.getMax(), Vec2d(2.0f, 2.0f));

            // Actor depth, plus the template's and the instance's offsets, plus the group's depth.
            m_meshTemplate->setDepthOffset(0.25f);
            mesh->setDepthOffset(0.5f);
            const uint32_t before = zlist.getNumberEntry();
            mesh->batchPrimitives(views);
            ASSERT_EQ(zlist.getNumberEntry(), before + 2);
            EXPECT_EQ(zlist.getNodeAt(before).getDepth(), 3.75f);
            EXPECT_EQ(zlist.getNodeAt(before + 1).getDepth(), 4.25f);
            EXPECT_EQ(zlist.getNodeAt(before + 1).getPrimitive(), &mesh->getMeshes()[1]);
            EXPECT_EQ(mesh->getMeshes()[1].getCommonParam().m_colorFactor.a, 0.25f);

            // Moved: the world box follows every frame, the matrix only when asked.
            m_actor->set2DPos(Vec2d(10.0f, 20.0f));
            m_actor->setAABB(AABB(Vec2d(10.0f, 20.0f)));
            mesh->Update(0.0f);
            EXPECT_EQ(m_actor->getAABB().getMax(), Vec2d(12.0f, 22.0f));
            EXPECT_EQ(mesh->getMeshes()[0].getMatrix().get(3, 0), everyFrame ? 10.0f : 4.0f);
        }

        // Without elements nothing is built or filed.
        StaticMeshVertexComponent* empty = make({});
        const uint32_t before = zlist.getNumberEntry();
        empty->Update(0.0f);
        empty->batchPrimitives(views);
        EXPECT_TRUE(empty->getMeshes().empty());
        EXPECT_EQ(zlist.getNumberEntry(), before);
    }

    TEST_F(StaticMeshTest, ClearingTheActorReleasesEveryGroupBuffer)
    {
        StaticMeshVertexComponent* mesh = make({element(0.0f, 3), element(1.0f, 3)});
        const uint32_t created = m_adapter.m_indexCreates;
        EXPECT_EQ(created, 2u);
        mesh->onActorClearComponents();
        EXPECT_TRUE(mesh->getMeshes().empty());
        EXPECT_EQ(m_adapter.m_releasedIndexHandles.size(), 2u);
        // Vertex buffers go a frame later: the last frame may still draw from them.
        EXPECT_TRUE(m_adapter.m_releasedVertexHandles.empty());
        for (int frame = 0; frame < 2; ++frame)
            m_adapter.getVertexBufferManager().updateDelayedReleases();
        EXPECT_EQ(m_adapter.m_releasedVertexHandles.size(), 2u);
        // A rebuild after a release makes fresh buffers.
        mesh->buildMeshes();
        EXPECT_EQ(m_adapter.m_indexCreates, 4u);
    }

    TEST(StaticMeshDataTest, ComponentAndTemplateRoundTripTheirBytes)
    {
        using TYG::Test::readBinary;
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        StaticMeshVertexComponent mesh;
        mesh.getStaticMeshElments().push_back(element(0.5f, 3, true, Color(0.5f, 1.0f, 0.0f, 1.0f), 0x11223344u));
        mesh.getStaticMeshElments().push_back(element(0.25f, 2));
        mesh.setZMergeDistance(0.75f);
        mesh.setUpdateEveryFrame(true);
        mesh.sortElements();
        mesh.computeLocalAABB();
        const std::vector<unsigned char> bytes = writeBinary(mesh, CSerializerObject::kFlagSave);
        EXPECT_EQ(roundTrip<StaticMeshVertexComponent>(bytes), bytes);

        StaticMeshVertexComponent read;
        ASSERT_TRUE(readBinary(bytes, read, CSerializerObject::kFlagLoad));
        ASSERT_EQ(read.getStaticMeshElments().size(), 2u);
        const StaticMeshElement& first = read.getStaticMeshElments()[0];
        EXPECT_EQ(first.m_pos.z(), 0.5f);
        EXPECT_TRUE(first.m_fullVertexFormat);
        EXPECT_EQ(first.m_color, Color(0.5f, 1.0f, 0.0f, 1.0f));
        ASSERT_EQ(first.m_vertices.size(), 3u);
        EXPECT_EQ(first.m_vertices[2].m_color, 0x11223344u);
        EXPECT_EQ(first.m_indices[0], 2u);
        EXPECT_EQ(read.getOrder()[0], 1u);
        EXPECT_EQ(read.getZMergeDistance(), 0.75f);
        EXPECT_TRUE(read.getUpdateEveryFrame());
        EXPECT_EQ(read.getLocalAABB().getMax(), Vec2d(2.0f, 2.0f));

        StaticMeshVertexComponent_Template meshTemplate;
        const std::vector<unsigned char> templateBytes = writeBinary(meshTemplate, CSerializerObject::kFlagSave);
        EXPECT_EQ(roundTrip<StaticMeshVertexComponent_Template>(templateBytes), templateBytes);
        ActorComponent* made = meshTemplate.createComponent();
        EXPECT_TRUE(made->IsClassCRC(StaticMeshVertexComponent::GetClassCRCStatic()));
        delete made;
    }
}
