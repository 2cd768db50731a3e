#include "CookedTextureWriter.h"
#include "CoreShaderPacks.h"
#include "Mesh3DWriter.h"
#include "ScreenFrameworkTest.h"

#include "application/AdapterRegistry.h"
#include "core/object/ObjectRef.h"
#include "files/path/FileServer.h"
#include "files/resource/ResourceManager.h"
#include "render/GFXMaterialSerializable.h"
#include "render/Mesh3D.h"
#include "render/Mesh3DPrim.h"
#include "render/Mesh3DResource.h"
#include "render/Texture.h"
#include "render/View.h"
#include "render/ZListManager.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

// A cooked cube read by the resource manager's loading thread, its buffers made on the main
// thread, drawn by the framework's real frames in the 3D pass.
namespace TYG::test::mesh3d_screen
{
    using TYG::Test::TracingFileManager;
    using TYG::Test::TracingGFXAdapter;

    constexpr const char* kCube = "world/meshes/cube.m3d";
    constexpr const char* kTexture = "world/textures/cube.tga";
    constexpr std::array<int, 3> kCubeColour = {40, 200, 90};

    /// Files the test's primitive in the 3D list of every view it draws, as a mesh component
    /// does during the update.
    class MeshFilingAdapter : public TracingGFXAdapter
    {
    public:
        void prepareView() override
        {
            if (View* view = View::getCurrentView(); view != nullptr && s_primitive != nullptr)
                getZListManager().AddPrimitiveInZList<ZLIST_3D>(*view, s_primitive, 0.0f, ObjectRef());
            TracingGFXAdapter::prepareView();
        }

        static inline GFXPrimitive* s_primitive = nullptr;
    };

    void putFiles(TracingFileManager& files)
    {
        TYG::Test::putShaderPacks(files, TYG_SHADER_PACK_DIR);
        String8 cooked;
        FileServer::getCooked(Path(kCube)).getString(cooked);
        files.put(cooked.cStr(), DataKit::Mesh3DWriter::write(DataKit::Mesh3DWriter::makeCube(4.0f)));
        std::vector<uint8_t> bgra;
        for (int i = 0; i < 16; ++i)
            bgra.insert(bgra.end(), {uint8_t(kCubeColour[2]), uint8_t(kCubeColour[1]), uint8_t(kCubeColour[0]), 255});
        DataKit::CookedTextureFields fields;
        fields.width = 4;
        fields.height = 4;
        Texture(Path(kTexture)).getCookedPath().getString(cooked);
        files.put(cooked.cStr(), DataKit::makeCookedTexture(fields, DataKit::makeDdsImage(4, 4, 1, "    ", bgra)));
    }

    class Mesh3DScreenTest : public TYG::Test::ScreenFrameworkTest
    {
    protected:
        void TearDown() override
        {
            MeshFilingAdapter::s_primitive = nullptr;
            ScreenFrameworkTest::TearDown();
        }

        /// RGB of the screen at (x, y), y down.
        static std::array<int, 3> screenPixel(uint32_t x, uint32_t y)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, GFXAdapter_OpenGLES2::getScreenFramebuffer());
            uint8_t rgba[4] = {};
            glReadPixels(GLint(x), GLint(kScreenHeight - 1 - y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            return {rgba[0], rgba[1], rgba[2]};
        }
    };

    TEST_F(Mesh3DScreenTest, ACubeLoadedOnTheResourceThreadDrawsInThe3DList)
    {
        if (!std::filesystem::exists(std::filesystem::path(TYG_SHADER_PACK_DIR) / "renderpct.fx.fxb"))
            GTEST_SKIP() << "the build packs no default shader group yet";
        installAdapters();
        AdapterRegistry::getInstance()->registerCreator("FileManager_TYG", [] {
            auto* files = new (MemoryId::ID_MANAGERS) TracingFileManager();
            putFiles(*files);
            Singletons::get()->setFileManager(files, true);
        });
        AdapterRegistry::getInstance()->registerCreator("GFXAdapter_OpenGLES2", [] {
            Singletons::get()->setGFXAdapter(new (MemoryId::ID_MANAGERS) MeshFilingAdapter(), true);
        });
        bootFramework(new ApplicationFramework_iOS());
        ApplicationFramework_iOS* framework = getRunningFramework();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        ResourceManager* resources = ResourceManager::getptr();
        ASSERT_NE(resources, nullptr);
        ASSERT_TRUE(resources->isThreadRunning()) << "the mesh must load on the resource thread";

        const ResourceID meshId = resources->newResource(ResourceType_Mesh3D, Path(kCube));
        const ResourceID textureId = resources->newResource(ResourceType_Texture, Path(kTexture));
        ASSERT_TRUE(meshId.isValid());
        ASSERT_TRUE(textureId.isValid());
        resources->addPhysicClient(meshId);
        resources->addPhysicClient(textureId);
        auto loaded = [&] {
            return meshId.getResource()->isIdleAndLoaded() && textureId.getResource()->isIdleAndLoaded();
        };
        for (uint32_t frame = 0; frame < 300 && !loaded(); ++frame)
            runFrame();
        ASSERT_TRUE(loaded()) << "not loaded after 300 frames";

        auto* resource = static_cast<Mesh3DResource*>(meshId.getResource());
        Mesh3D* mesh = resource->getMesh3D();
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->getVertices().size(), 24u);
        ASSERT_EQ(resource->getIndexBufferCount(), 1u);

        // Bound on the main thread, as a mesh component binds its resource.
        Mesh3DPrim primitive;
        mesh->bindToMesh(resource, &primitive.getMesh());
        BaseSacVector<GFXMaterialSerializable> materials;
        ASSERT_TRUE(materials.resize(1));
        materials[0].setTexture(0, static_cast<Texture*>(textureId.getResource()));
        resource->applyMaterials(&primitive.getMesh(), materials, BaseSacVector<GFXMaterialSerializable>());
        MeshFilingAdapter::s_primitive = &primitive;
        for (uint32_t frame = 0; frame < 3; ++frame)
            runFrame();

        View* view = View::getMainView();
        ASSERT_NE(view, nullptr);
        Vec3d centre;
        view->compute3DTo2D(Vec3d(0.0f, 0.0f, 0.0f), centre);
        ASSERT_GE(centre.x(), 0.0f);
        ASSERT_GE(centre.y(), 0.0f);
        ASSERT_LT(centre.x(), float(kScreenWidth));
        ASSERT_LT(centre.y(), float(kScreenHeight));
        const std::array<int, 3> seen = screenPixel(uint32_t(centre.x()), uint32_t(centre.y()));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(seen[c], kCubeColour[c], 3) << "channel " << c << " at (" << centre.x() << ", " << centre.y()
                                                    << "): " << seen[0] << " " << seen[1] << " " << seen[2];

        auto* gfx = static_cast<GFXAdapter_OpenGLES2*>(GFXAdapter::getptr());
        EXPECT_EQ(gfx->getMissingVariantDrawCount(), 0u) << "the default entries draw the mesh";

        // Not filed any more: the clear colour is back where the cube was.
        MeshFilingAdapter::s_primitive = nullptr;
        runFrame();
        const std::array<int, 3> cleared = screenPixel(uint32_t(centre.x()), uint32_t(centre.y()));
        EXPECT_NE(cleared, seen);

        Mesh3D::clearMesh(&primitive.getMesh());
        resources->releasePhysicClient(meshId);
        resources->releasePhysicClient(textureId);
        materials.clear();
        resources->releaseLogicClient(meshId);
        resources->releaseLogicClient(textureId);
        for (uint32_t frame = 0; frame < 10; ++frame)
            runFrame();
    }
}
