#include "animation/AnimMeshVertexResource.h"

#include "AnimMeshVertexFixture.h"
#include "BundleStage.h"
#include "BundleWriter.h"
#include "MemoryFileManager.h"
#include "animation/AnimMeshVertex.h"
#include "animation/SingleAnimDataRuntime.h"
#include "core/memory/Memory.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::anim_mesh_vertex_resource_test
{
    namespace Fixture = TYG::Test::AnimMeshVertexFixture;
    using Bytes = std::vector<unsigned char>;

    TEST(AnimMeshVertexResourceTest, LoadsOnlyItsOwnExtensionAndReadableDataAndKeepsWhatItHolds)
    {
        TYG::Test::MemoryFileManager files;
        const Bytes good = Fixture::written();
        Bytes cut = good;
        cut.pop_back();
        Bytes broken = good;
        broken[broken.size() - 36 * 6] = 0x7F; // the first patch's uvIndex past the uvs
        files.put("fx/bird.asc", good);
        files.put("fx/upper.ASC", good);
        files.put("fx/bird", good);
        files.put("fx/cut.asc", cut);
        files.put("fx/broken.asc", broken);
        files.put("fx/empty.asc", Bytes());
        files.put("fx/bird.ascx", good);

        struct Case
        {
            const char* path;
            bool loads;
        };
        const Case cases[] = {
            {"fx/bird.asc", true},
            {"fx/upper.ASC", true}, // a path is lower-cased on its way in: the extension read is "asc"
            {"fx/bird", false},     {"fx/bird.ascx", false},   {"fx/cut.asc", false},
            {"fx/broken.asc", false}, {"fx/empty.asc", false}, {"fx/missing.asc", false},
        };
        for (const Case& c : cases)
        {
            AnimMeshVertexResource resource{Path(c.path)};
            EXPECT_EQ(resource.getType(), uint32_t(ResourceType_AnimMeshVertex));
            EXPECT_EQ(resource.tryLoadFile(), c.loads) << c.path;
            ASSERT_EQ(resource.getOwnerData() != nullptr, c.loads) << c.path;
            if (c.loads)
            {
                EXPECT_EQ(resource.getOwnerData()->getNbAnims(), 2u);
                EXPECT_EQ(resource.getOwnerData()->getAnimIndex(Fixture::idleName()), 1u);
            }
            resource.flushPhysicalData();
            EXPECT_EQ(resource.getOwnerData(), nullptr);
            resource.flushPhysicalData(); // unloading an empty resource does nothing
        }

        // A second load keeps the data its users hold and reads nothing; destroying the resource
        // releases what it still holds (the sanitizer's leak check sees the rest).
        auto* resource = new (MemoryId::ID_RESOURCES) AnimMeshVertexResource(Path("fx/bird.asc"));
        ASSERT_TRUE(resource->tryLoadFile());
        const AnimMeshVertex* held = resource->getOwnerData();
        const auto opened = files.getOpenCount();
        ASSERT_TRUE(resource->tryLoadFile());
        EXPECT_EQ(resource->getOwnerData(), held);
        EXPECT_EQ(files.getOpenCount(), opened);
        delete resource;
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
    }

    /// Vertex animations in a bundle, read through the game's managers and loading thread.
    class AnimMeshVertexBundleTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            DataKit::BundleWriter writer;
            DataKit::BundleWriter::FileOptions compress;
            compress.compress = true;
            writer.addFile("fx/bird.asc", Fixture::written());
            writer.addFile("fx/packed.asc", Fixture::image(), compress);
            Bytes broken = Fixture::written();
            broken.resize(broken.size() / 2);
            writer.addFile("fx/broken.asc", broken);
            m_stage.start(writer, "tyg_anim_mesh_vertex");
        }
        void TearDown() override { m_stage.stop(); }

        TYG::Test::BundleStage m_stage;
    };

    TEST_F(AnimMeshVertexBundleTest, AWrittenFileLoadsThroughTheResourceManagerAndUnloads)
    {
        TYG::Test::BundleStage& stage = m_stage;
        ResourceManager& manager = stage.manager();
        ResourceContainer container;
        manager.registerResourceContainer(&container, "Vertex animations");
        const ResourceID bird = container.addResource(ResourceType_AnimMeshVertex, Path("fx/bird.asc"));
        const ResourceID packed = container.addResource(ResourceType_AnimMeshVertex, Path("fx/packed.asc"));
        const ResourceID bad = container.addResource(ResourceType_AnimMeshVertex, Path("fx/broken.asc"));
        ASSERT_TRUE(bird.isValid() && packed.isValid() && bad.isValid());
        EXPECT_STREQ(bird.getResource()->GetObjectClassName(), "AnimMeshVertexResource");
        const auto dataOf = [](const ResourceID& id) {
            return static_cast<AnimMeshVertexResource*>(id.getResource())->getOwnerData();
        };

        container.load();
        ASSERT_TRUE(stage.runFrames([&] {
            container.updateLoadedState();
            return container.isLoaded();
        }));
        for (const ResourceID& id : {bird, packed})
        {
            ASSERT_TRUE(id.getResource()->isPhysicallyLoaded());
            ASSERT_NE(dataOf(id), nullptr);
            SingleAnimDataRuntime runtime;
            runtime.setAnimByName(dataOf(id), Fixture::walkName());
            runtime.setFrame(4); // frame 1 of 3
            EXPECT_EQ(dataOf(id)->getAnimMeshVertexCount(runtime), 8u);
        }
        EXPECT_EQ(bad.getResource()->getState(), ResourceState::LoadFailed);
        EXPECT_EQ(dataOf(bad), nullptr);

        container.unload();
        manager.setFramePeriod(100.0f); // the unload delay passes in one frame
        ASSERT_TRUE(stage.runFrames([&] {
            return !bird.getResource()->isPhysicallyLoaded() && dataOf(bird) == nullptr &&
                   !packed.getResource()->isPhysicallyLoaded() && dataOf(packed) == nullptr;
        }));
        container.clear();
        manager.unregisterResourceContainer(&container);
        ASSERT_TRUE(stage.runFrames([&] { return manager.getResourceCount() <= 1; })); // the refused one may stay
    }
}
