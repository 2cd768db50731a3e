// The 3D mesh component: the mesh it loads through its actor's resources, where and how it files
// that mesh each frame, and the bytes of its template and instance fields.

#include "BinaryStream.h"
#include "ComponentTestEnv.h"
#include "MemoryFileManager.h"
#include "Mesh3DWriter.h"
#include "PrimitiveDrawAdapter.h"
#include "animation/mesh3d/Mesh3DComponent.h"
#include "core/math/Scalar.h"
#include "files/resource/ResourceManager.h"
#include "render/Mesh3DResource.h"
#include "render/View.h"
#include "render/ZListManager.h"

#include <gtest/gtest.h>

namespace TYG::test::Mesh3DComponentTest
{
    namespace
    {
        constexpr const char* kCube = "world/meshes/cube.m3d";

        class Mesh3DComponentFixture : public ComponentTest
        {
        protected:
            void SetUp() override
            {
                ComponentTest::SetUp();
                if (IsSkipped())
                    return;
                m_meshTemplate = new Mesh3DComponent_Template;
                m_meshTemplate->setMesh3DFile(Path(kCube));
                m_template.getComponents().push_back(m_meshTemplate);
                m_files.put(kCube, DataKit::Mesh3DWriter::write(DataKit::Mesh3DWriter::makeCube(1.0f)));
                m_view.setZlistID(m_adapter.getZListManager().acquireZlistID());
                m_views.push_back(&m_view);
            }

            // The actor at (4, 6), depth 3, loaded with its mesh component.
            Mesh3DComponent* make()
            {
                m_actor = new TemplateActor;
                m_actor->addComponent(new Mesh3DComponent);
                load(m_actor, "cube", &m_template, Vec3d(4.0f, 6.0f, 3.0f));
                return m_actor->GetComponent<Mesh3DComponent>();
            }

            /// What the resource thread and the main thread do once the mesh is needed.
            static void finishLoad(Mesh3DComponent& mesh)
            {
                Resource* resource = mesh.getMesh3DID().getResource();
                ASSERT_NE(resource, nullptr);
                ASSERT_TRUE(resource->tryLoadFile());
                resource->setPhysicallyLoaded(true);
                mesh.onResourceLoaded();
            }

            uint32_t filed(bool regular)
            {
                GFX_ZlistManager& zlists = m_adapter.getZListManager();
                return regular ? zlists.getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNumberEntry()
                               : zlists.getZlistAt<ZLIST_3D>(m_view.getZlistID()).getNumberEntry();
            }

            TYG::test::PrimitiveDrawAdapter m_adapter;
            TYG::Test::MemoryFileManager m_files;
            View m_view;
            vector<View*> m_views;
            Actor_Template m_template;
            Mesh3DComponent_Template* m_meshTemplate = nullptr; // owned by m_template
            TemplateActor* m_actor = nullptr;
        };
    }

    TEST_F(Mesh3DComponentFixture, TheLoadedMeshIsFiledInTheListItsTemplateChoosesAtTheActorDepthWithTheActorTransform)
    {
        if (ResourceManager::getptr() != nullptr)
            GTEST_SKIP() << "another resource manager exists";
        ResourceManager manager;
        struct Case
        {
            bool force2D;
            float zScale;
            float expectedZScale; // 0 takes the actor's x scale
        };
        const Case cases[] = {{false, 0.0f, 3.0f}, {true, 5.0f, 5.0f}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.force2D);
            m_meshTemplate->setForce2DRendering(c.force2D);
            const uint32_t before3D = filed(false);
            const uint32_t beforeRegular = filed(true);
            Mesh3DComponent* mesh = make();
            ASSERT_NE(mesh, nullptr);
            ASSERT_TRUE(mesh->getMesh3DID().isValid()) << "the template's mesh joins the actor's resources";
            EXPECT_EQ(mesh->getMesh3DID().getResource()->getType(), uint32_t(ResourceType_Mesh3D));
            mesh->batchPrimitives(m_views);
            EXPECT_EQ(filed(false) + filed(true), before3D + beforeRegular) << "nothing filed before the load";

            finishLoad(*mesh);
            ASSERT_NE(mesh->getMesh().getCurrentVB(), nullptr);
            ASSERT_EQ(mesh->getMesh().getNbMeshElement(), 1u);
            EXPECT_EQ(mesh->getMesh().getMeshElement(0).m_count, 36u) << "twelve triangles";
            mesh->setZScale(c.zScale);
            mesh->setDepthOffset(0.25f);
            m_actor->setScale(Vec2d(3.0f, 2.0f));
            m_actor->setAngle(kPi / 2.0f);
            mesh->batchPrimitives(m_views);
            ASSERT_EQ(filed(true), beforeRegular + (c.force2D ? 1u : 0u));
            ASSERT_EQ(filed(false), before3D + (c.force2D ? 0u : 1u));
            GFX_ZlistManager& zlists = m_adapter.getZListManager();
            const auto& node = c.force2D ? zlists.getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNodeAt(beforeRegular)
                                         : zlists.getZlistAt<ZLIST_3D>(m_view.getZlistID()).getNodeAt(before3D);
            EXPECT_EQ(node.getPrimitive(), &mesh->getMesh());
            EXPECT_FLOAT_EQ(node.getDepth(), 3.25f);
            // Rows: x scaled then turned a quarter, y likewise, z scaled, then the position.
            const simd_tyg::Matrix44& m = mesh->getMesh().getMatrix();
            const float expected[4][4] = {{0, 3, 0, 0}, {-2, 0, 0, 0}, {0, 0, c.expectedZScale, 0}, {4, 6, 3, 1}};
            for (int r = 0; r < 4; ++r)
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR(m.get(r, k), expected[r][k], 1e-5f) << r << "," << k;

            // An unload empties the mesh; clearing the components gives the resource back.
            mesh->getMesh3DID().getResource()->flushPhysicalData();
            mesh->getMesh3DID().getResource()->setPhysicallyLoaded(false);
            mesh->onResourceUnloaded();
            EXPECT_EQ(mesh->getMesh().getCurrentVB(), nullptr);
            mesh->batchPrimitives(m_views);
            EXPECT_EQ(filed(false) + filed(true), before3D + beforeRegular + 1u);
            const size_t resources = m_actor->getResourceContainer().getResources().size();
            mesh->onActorClearComponents();
            EXPECT_FALSE(mesh->getMesh3DID().isValid());
            EXPECT_EQ(m_actor->getResourceContainer().getResources().size(), resources - 1u);
        }
    }

    TEST_F(Mesh3DComponentFixture, WithoutAMeshFileOrItsLoadNothingIsFiled)
    {
        if (ResourceManager::getptr() != nullptr)
            GTEST_SKIP() << "another resource manager exists";
        ResourceManager manager;
        m_meshTemplate->setMesh3DFile(Path());
        Mesh3DComponent* noFile = make();
        ASSERT_NE(noFile, nullptr);
        EXPECT_FALSE(noFile->getMesh3DID().isValid());
        noFile->onResourceLoaded();
        noFile->batchPrimitives(m_views);

        // A file that is not there loads as an empty mesh, which draws nothing.
        m_meshTemplate->setMesh3DFile(Path("world/meshes/missing.m3d"));
        Mesh3DComponent* missing = make();
        ASSERT_NE(missing, nullptr);
        finishLoad(*missing);
        missing->batchPrimitives(m_views);
        EXPECT_EQ(filed(false) + filed(true), 0u);
        missing->getMesh3DID().getResource()->flushPhysicalData();
    }

    TEST_F(Mesh3DComponentFixture, ComponentAndTemplateKeepTheirBytesThroughAReadAndAWrite)
    {
        using TYG::Test::readBinary;
        using TYG::Test::roundTrip;
        using TYG::Test::writeBinary;

        Mesh3DComponent mesh;
        mesh.setZScale(0.5f);
        mesh.setDepthOffset(0.25f);
        const std::vector<unsigned char> bytes = roundTrip<Mesh3DComponent>(writeBinary(mesh, 0x80));
        Mesh3DComponent read;
        ASSERT_TRUE(readBinary(bytes, read, 0x40));
        EXPECT_EQ(read.getZScale(), 0.5f);

        Mesh3DComponent_Template meshTemplate;
        meshTemplate.setForcedAABB(AABB(Vec2d(-1.0f, -2.0f), Vec2d(3.0f, 4.0f)));
        ASSERT_TRUE(meshTemplate.getMaterialList().resize(2));
        meshTemplate.getMaterialList()[1].getTexturePathSet().setTexturePath(Path("world/textures/cube.tga"));
        meshTemplate.setMesh3DFile(Path(kCube));
        meshTemplate.setForce2DRendering(false);
        const std::vector<unsigned char> templateBytes =
            roundTrip<Mesh3DComponent_Template>(writeBinary(meshTemplate, 0x80));
        Mesh3DComponent_Template readTemplate;
        ASSERT_TRUE(readBinary(templateBytes, readTemplate, 0x40));
        EXPECT_EQ(readTemplate.getForcedAABB().getMin(), Vec2d(-1.0f, -2.0f));
        EXPECT_EQ(readTemplate.getForcedAABB().getMax(), Vec2d(3.0f, 4.0f));
        ASSERT_EQ(readTemplate.getMaterialList().size(), 2u);
        EXPECT_EQ(readTemplate.getMesh3DFile(), Path(kCube));
        EXPECT_FALSE(readTemplate.getForce2DRendering());
        EXPECT_EQ(readTemplate.getComponentClassCRC(), Mesh3DComponent::GetClassCRCStatic());
    }
}
