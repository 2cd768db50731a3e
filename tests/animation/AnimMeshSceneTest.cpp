#include "animation/AnimMeshScene.h"

#include "animation/AnimMeshScenePass.h"
#include "animation/AnimPatch.h"
#include "animation/AnimTemplate.h"
#include "animation/RenderInTextureData.h"
#include "AnimCharacterFixture.h"
#include "PatchDrawAdapter.h"
#include "core/math/GFX_Vector4.h"
#include "core/memory/Memory.h"
#include "render/Camera.h"
#include "render/RenderPassContext.h"
#include "render/RenderTarget.h"
#include "render/TYG_Mesh.h"
#include "render/View.h"
#include "render/WorldViewProj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TYG::test::anim_mesh_scene_test
{
    using TYG::Test::AnimCharacter;
    using TYG::Test::PatchDrawAdapter;

    constexpr float kPi = 3.14159265358979f;

    namespace
    {
        std::vector<MemoryId::TYG_ALLOCATOR_IDS> s_ids;
        void* recordingMallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
        {
            s_ids.push_back(id);
            return Memory::defaultHooks().mallocCategory(size, id);
        }
        void* recordingAlignedMallocCategory(uint64_t size, uint64_t alignment, MemoryId::TYG_ALLOCATOR_IDS id,
                                             uint64_t extra)
        {
            s_ids.push_back(id);
            return Memory::defaultHooks().alignedMallocCategory(size, alignment, id, extra);
        }
    }

    TEST(AnimMeshSceneTest, CreateGivesOneMeshAndAddMeshStopsAtSixtyFour)
    {
        s_ids.clear();
        s_ids.reserve(64);
        Memory::HookTable& hooks = Memory::hooks();
        const Memory::HookTable saved = hooks;
        hooks.mallocCategory = &recordingMallocCategory;
        hooks.alignedMallocCategory = &recordingAlignedMallocCategory;
        AnimMeshScene* scene = AnimMeshScene::create(0x4005);
        hooks = saved;
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(s_ids.empty());
        EXPECT_EQ(s_ids[0], MemoryId::ID_ANIM_BONES) << "the scene's own block";
        EXPECT_NE(std::find(s_ids.begin(), s_ids.end(), MemoryId::ID_ANIM_MESHES), s_ids.end()) << "its mesh";

        EXPECT_EQ(scene->getType(), 0u);
        EXPECT_EQ(scene->getVertexFormat(), 0x4005u);
        ASSERT_EQ(scene->getMeshes().size(), 1u);
        EXPECT_EQ(scene->getFirstMesh()->getNbMeshElement(), 1u);
        EXPECT_EQ(scene->getRenderInTexture(), nullptr);

        uint32_t added = 0;
        while (added < 100 && scene->addMesh())
            ++added;
        EXPECT_EQ(added, 63u);
        EXPECT_EQ(scene->getMeshes().size(), AnimMeshScene::kMaxMeshes);
        EXPECT_FALSE(scene->addMesh()) << "a 65th mesh";
        EXPECT_EQ(scene->getMeshes().size(), 64u);
        delete scene;
    }

    // Only the 2D pass rebuilds the first mesh's matrix: scale, then rotation, then the position
    // measured from the top of the target.
    TEST(AnimMeshSceneTest, TheTwoDMatrixIsRebuiltInTheTwoDPassOnly)
    {
        simd_tyg::Matrix44 turn;
        simd_tyg::Matrix44::setRotationZ(turn, kPi / 2.0f);
        const simd_tyg::Matrix44 preset(simd_tyg::Vector4(9, 0, 0, 0), simd_tyg::Vector4(0, 9, 0, 0),
                                        simd_tyg::Vector4(0, 0, 9, 0), simd_tyg::Vector4(7, 7, 7, 1));
        struct Case
        {
            const char* what;
            GFX_ZLIST_PASS_TYPE pass;
            float rotation;
            simd_tyg::Matrix44 expected;
        };
        const Case cases[] = {
            {"2D pass", GFX_ZLIST_PASS_2D, 0.0f,
             simd_tyg::Matrix44(simd_tyg::Vector4(2, 0, 0, 0), simd_tyg::Vector4(0, 3, 0, 0),
                                simd_tyg::Vector4(0, 0, 1, 0), simd_tyg::Vector4(100, 670, 0, 1))},
            {"2D pass, turned", GFX_ZLIST_PASS_2D, kPi / 2.0f,
             simd_tyg::Matrix44(turn.getRow(0) * 2.0f, turn.getRow(1) * 3.0f, turn.getRow(2),
                                simd_tyg::Vector4(100, 670, 0, 1))},
            {"regular pass", GFX_ZLIST_PASS_REGULAR, 0.0f, preset},
            {"3D pass", GFX_ZLIST_PASS_3D, 0.0f, preset},
        };
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.what);
            AnimMeshScene* scene = AnimMeshScene::create(0x4005);
            TYG_Mesh& mesh = *scene->getFirstMesh();
            mesh.setMatrix(preset);
            mesh.set2DPosAndScale(Vec2d(100.0f, 50.0f), Vec2d(2.0f, 3.0f));
            mesh.set2DRotation(k.rotation);
            RenderPassContext context;
            context.setPassType(k.pass);
            context.setRenderTargetSize(GFX_Vector4(1280.0f, 720.0f, 0.0f, 0.0f));
            scene->update2DMatrix(context);
            for (int r = 0; r < 4; ++r)
            {
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(mesh.getMatrix().get(r, c), k.expected.get(r, c), 1e-6f) << r << "," << c;
            }
            delete scene;
        }
    }

    /// A character wearing one four-point patch, its scene given a mesh, the patch list made of
    /// two entries behind the split and one in front.
    struct Posed
    {
        Posed()
        {
            c.addTemplate("bank", "body", {"a", "a", "a", "a"}, {{0, 1, 2, 3}});
            c.addChainTrack({});
            c.addTemplateSwitch(0, 0.0f, {{"bank", "body"}});
            c.play({{0, 0.0f, 1.0f}});
            c.info.computeFrame();
            c.scene.addMesh();
            c.scene.buildDrawData();
            AnimPatchZList::PatchList& list = c.scene.getPatchZList().getPatches();
            const AnimPatchZTexture entry = list[0];
            list.clear();
            for (float z : {-1.0f, -1.0f, 2.0f})
            {
                list.push_back(entry);
                list[list.size() - 1].z = z;
            }
            c.info.m_zSplitIndex = 2;
            c.scene.getDraw().fillDrawData(c.scene);
        }

        std::vector<uint32_t> sent(const PatchDrawAdapter& adapter)
        {
            std::vector<uint32_t> out;
            for (const PatchDrawAdapter::Send& s : adapter.m_sends)
                out.push_back(s.patchCount);
            return out;
        }

        AnimCharacter c;
    };

    // The scene draws pass 0, a pass primitive its own pass; both place the mesh in the 2D pass.
    TEST(AnimMeshSceneTest, TheSceneDrawsPassZeroAndAPassPrimitiveItsOwnPass)
    {
        Posed p;
        AnimMeshScene& scene = p.c.scene;
        AnimMeshScenePass front(&scene, 1);
        EXPECT_EQ(front.getAnimMeshScene(), &scene);
        EXPECT_EQ(front.getRenderPass(), 1u);
        EXPECT_EQ(front.getType(), 0u);

        RenderPassContext context;
        context.setPassType(GFX_ZLIST_PASS_2D);
        context.setRenderTargetSize(GFX_Vector4(640.0f, 480.0f, 0.0f, 0.0f));
        scene.getFirstMesh()->set2DPosAndScale(Vec2d(10.0f, 80.0f), Vec2d(1.0f, 1.0f));

        PatchDrawAdapter adapter;
        front.directDraw(context, &adapter, 1.0f, 2.0f, 3.0f);
        EXPECT_EQ(p.sent(adapter), std::vector<uint32_t>{1});
        EXPECT_EQ(p.c.info.m_renderPass, 1u);
        EXPECT_EQ(scene.getFirstMesh()->getMatrix().getRow(3), simd_tyg::Vector4(10, 400, 0, 1));
        ASSERT_EQ(adapter.m_preparations.size(), 1u);
        EXPECT_EQ(adapter.m_preparations[0].camZ[2], 3.0f);

        adapter.m_sends.clear();
        scene.getFirstMesh()->set2DPosAndScale(Vec2d(20.0f, 80.0f), Vec2d(1.0f, 1.0f));
        scene.directDraw(context, &adapter, 1.0f, 2.0f, 3.0f);
        EXPECT_EQ(p.sent(adapter), std::vector<uint32_t>{2});
        EXPECT_EQ(p.c.info.m_renderPass, 0u);
        EXPECT_EQ(scene.getFirstMesh()->getMatrix().getRow(3), simd_tyg::Vector4(20, 400, 0, 1));
    }

    // The usable area is the request, bounded by the power of two above a screen side it
    // exceeds but never past the texture; the texture keeps the requested size and is made once.
    TEST(AnimMeshSceneTest, RenderInTextureBoundsItsAreaByTheScreen)
    {
        struct Case
        {
            uint32_t width, height;
            uint32_t maxWidth, maxHeight;
        };
        const Case cases[] = {
            {2048, 2048, 2048, 1024},
            {512, 256, 512, 256},
            {1136, 640, 1136, 640},
            {1200, 700, 1200, 700}, // the screen's power of two would pass the texture
        };
        for (const Case& k : cases)
        {
            SCOPED_TRACE(testing::Message() << k.width << " x " << k.height);
            PatchDrawAdapter adapter;
            adapter.setResolution(1136, 640, false);
            const RenderTarget* target = nullptr;
            {
                AnimMeshScene* scene = AnimMeshScene::create(0x4005);
                scene->initRenderInTexture(&adapter, k.width, k.height);
                RenderInTextureData* data = scene->getRenderInTexture();
                ASSERT_NE(data, nullptr);
                EXPECT_EQ(data->m_maxWidth, k.maxWidth);
                EXPECT_EQ(data->m_maxHeight, k.maxHeight);
                target = data->m_renderTarget;
                ASSERT_NE(target, nullptr);
                EXPECT_EQ(target->getSizeX(), k.width);
                EXPECT_EQ(target->getSizeY(), k.height);
                scene->initRenderInTexture(&adapter, 16, 16);
                EXPECT_EQ(scene->getRenderInTexture(), data) << "made once";
                EXPECT_EQ(adapter.callsNamed("createRenderTarget").size(), 1u);
                delete scene;
            }
            const auto released = adapter.callsNamed("releaseTexture");
            ASSERT_EQ(released.size(), 1u) << "the scene gives its target back";
            EXPECT_EQ(released[0].object, target);
        }
    }

    /// A camera view on a 1024 x 768 screen and render-in-texture data whose quad sits at the
    /// origin; k is the screen pixels per world unit at depth 0.
    class FitTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_adapter.setResolution(1024, 768, false);
            m_view.createCamera();
            m_view.setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
            Vec3d origin;
            Vec3d unit;
            m_view.compute3DTo2D(Vec3d(0.0f, 0.0f, 0.0f), origin);
            m_view.compute3DTo2D(Vec3d(1.0f, 0.0f, 0.0f), unit);
            k = unit.x() - origin.x();
            ASSERT_GT(k, 1.0f);
        }

        /// A quad of the given size in pixels, centred that many pixels off the screen's centre.
        void place(float widthPx, float heightPx, float offsetXPx = 0.0f)
        {
            m_data.m_quad.m_size = Vec2d(widthPx / k, heightPx / k);
            m_data.m_quad.m_pos = Vec3d(offsetXPx / k, 0.0f, 0.0f);
            // The scene's box twice the quad: the ratio the fit keeps.
            m_data.m_box = AABB(Vec2d(-widthPx / k, -heightPx / k), Vec2d(widthPx / k, heightPx / k));
        }
        void tilt() { m_view.getCamera()->setLookAtDir(Vec3d(0.6f, 0.0f, -0.8f)); }

        PatchDrawAdapter m_adapter;
        View m_view;
        RenderInTextureData m_data;
        float k = 0.0f;
    };

    // The quad is cut to its pixels on screen; V is measured over maxWidth as well.
    TEST_F(FitTest, AQuadOnScreenUsesItsPixels)
    {
        struct Case
        {
            const char* what;
            float width, height, offset; // pixels
            uint32_t maxWidth, maxHeight;
            uint32_t usedWidth, usedHeight;
            float u, v;
            float worldWidth; // pixels, of the quad after the fit
        };
        const Case cases[] = {
            {"300 x 200 on 512 x 512", 300, 200, 0, 512, 512, 300, 200, 300.0f / 512, 200.0f / 512, 300},
            {"300 x 200 on 512 x 256: V still over 512", 300, 200, 0, 512, 256, 300, 200, 300.0f / 512,
             200.0f / 512, 300},
            {"cut at the screen's left edge", 300, 200, -462, 512, 512, 200, 200, 200.0f / 512, 200.0f / 512, 200},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            place(c.width, c.height, c.offset);
            m_data.m_maxWidth = c.maxWidth;
            m_data.m_maxHeight = c.maxHeight;
            ASSERT_TRUE(m_data.fitRenderInTexture(m_view));
            EXPECT_EQ(m_data.m_usedWidth, c.usedWidth);
            EXPECT_EQ(m_data.m_usedHeight, c.usedHeight);
            EXPECT_NEAR(m_data.m_quad.getUV0().x(), 0.0f, 1e-6f);
            EXPECT_NEAR(m_data.m_quad.getUV1().x(), c.u, 1e-6f);
            EXPECT_NEAR(m_data.m_quad.getUV1().y(), c.v, 1e-6f);
            EXPECT_NEAR(m_data.m_quad.m_size.x() * k, c.worldWidth, 0.01f);
            EXPECT_NEAR(m_data.m_box.getMax().x(), m_data.m_quad.m_size.x(), 1e-4f) << "the box keeps twice the quad";
            EXPECT_NEAR(m_data.m_box.getMin().y(), -m_data.m_quad.m_size.y(), 1e-4f);
        }
    }

    TEST_F(FitTest, AQuadWhollyLeftOfTheViewportChangesNothing)
    {
        place(300, 200, -1000);
        m_data.m_maxWidth = 512;
        m_data.m_maxHeight = 512;
        m_data.m_usedWidth = 11;
        m_data.m_usedHeight = 12;
        m_data.m_quad.m_uvData.setUVdata(Vec2d(0.1f, 0.2f), Vec2d(0.3f, 0.4f));
        const GFX_3DQUAD before = m_data.m_quad;
        const AABB box = m_data.m_box;
        EXPECT_FALSE(m_data.fitRenderInTexture(m_view));
        EXPECT_EQ(m_data.m_usedWidth, 11u);
        EXPECT_EQ(m_data.m_usedHeight, 12u);
        EXPECT_EQ(m_data.m_quad.m_size, before.m_size);
        EXPECT_EQ(m_data.m_quad.m_pos, before.m_pos);
        EXPECT_EQ(m_data.m_quad.getUV0(), before.getUV0());
        EXPECT_EQ(m_data.m_quad.getUV1(), before.getUV1());
        EXPECT_EQ(m_data.m_box.getMin(), box.getMin());
        EXPECT_EQ(m_data.m_box.getMax(), box.getMax());
    }

    // A tilted camera, or a quad larger on screen than the area, fills the area at the quad's
    // aspect from maxWidth; the used height never passes maxHeight.
    TEST_F(FitTest, OtherwiseTheAreaIsFilledAtTheQuadsAspect)
    {
        struct Case
        {
            const char* what;
            bool tilted;
            float width, height; // world units when tilted, else pixels
            uint32_t maxWidth, maxHeight;
            uint32_t usedWidth, usedHeight;
            float u, v;
        };
        const Case cases[] = {
            {"tilted, 4 x 2", true, 4, 2, 512, 512, 512, 256, 1.0f, 0.5f},
            {"tilted, 2 x 4", true, 2, 4, 512, 512, 256, 512, 0.5f, 1.0f},
            {"tilted, 2 x 4 on 512 x 256: the height stays in the area, V ends at its last row", true, 2, 4, 512,
             256, 256, 256, 0.5f, 0.5f},
            {"tilted, 8 x 1 on 512 x 32: the height stays in the area", true, 8, 1, 512, 32, 512, 32, 1.0f,
             32.0f / 512},
            {"larger on screen than the area", false, 300, 200, 256, 256, 256, 171, 1.0f, 200.0f / 300},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            if (c.tilted)
            {
                tilt();
                m_data.m_quad.m_size = Vec2d(c.width, c.height);
                m_data.m_quad.m_pos = Vec3d(0.0f, 0.0f, 0.0f);
            }
            else
            {
                place(c.width, c.height);
            }
            m_data.m_maxWidth = c.maxWidth;
            m_data.m_maxHeight = c.maxHeight;
            ASSERT_TRUE(m_data.fitRenderInTexture(m_view));
            EXPECT_EQ(m_data.m_usedWidth, c.usedWidth);
            EXPECT_EQ(m_data.m_usedHeight, c.usedHeight);
            EXPECT_EQ(m_data.m_quad.getUV0(), Vec2d(0.0f, 0.0f));
            EXPECT_NEAR(m_data.m_quad.getUV1().x(), c.u, 1e-4f);
            EXPECT_NEAR(m_data.m_quad.getUV1().y(), c.v, 1e-4f);
        }
    }

    // An adapter that makes no target leaves the scene nothing to draw into: the screen is
    // neither cleared nor drawn on.
    TEST(AnimMeshSceneTest, PreDrawWithoutATargetDoesNothing)
    {
        class NoTargetAdapter : public PatchDrawAdapter
        {
        public:
            RenderTarget* createRenderTarget(const RenderTargetDesc&) override { return nullptr; }
        };
        Posed p;
        NoTargetAdapter adapter;
        adapter.setResolution(1136, 640, false);
        p.c.scene.initRenderInTexture(&adapter, 256, 256);
        ASSERT_NE(p.c.scene.getRenderInTexture(), nullptr);
        p.c.scene.getRenderInTexture()->m_usedWidth = 100;
        p.c.scene.getRenderInTexture()->m_usedHeight = 100;
        adapter.forget();
        p.c.scene.renderInTexture(&adapter, 0, 0.0f);
        EXPECT_TRUE(adapter.m_calls.empty());
    }

    // Restores the current view, a global, whatever the test does.
    struct CurrentViewGuard
    {
        explicit CurrentViewGuard(View* view) : m_saved(View::getCurrentView()) { View::setCurrentView(view); }
        ~CurrentViewGuard() { View::setCurrentView(m_saved); }
        View* m_saved;
    };

    // The scene draws itself into its target's used area, from the box, with the texture's alpha
    // accumulated, and puts the screen size back.
    TEST(AnimMeshSceneTest, PreDrawRendersTheSceneIntoItsTexture)
    {
        Posed p;
        AnimMeshScene& scene = p.c.scene;
        PatchDrawAdapter adapter;
        adapter.setResolution(1136, 640, false);
        adapter.forget();

        scene.renderInTexture(&adapter, 0, 0.0f);
        EXPECT_TRUE(adapter.m_calls.empty()) << "nothing without render-in-texture data";

        scene.initRenderInTexture(&adapter, 512, 512);
        RenderInTextureData& data = *scene.getRenderInTexture();
        data.m_usedWidth = 300;
        data.m_usedHeight = 200;
        data.m_box = AABB(Vec2d(-2.0f, -1.0f), Vec2d(2.0f, 1.0f));
        View view;
        view.createCamera();
        view.getCamera()->setPos(Vec3d(0.0f, 0.0f, 12.0f));
        CurrentViewGuard current(&view);
        adapter.forget();
        adapter.forceScreenSize(1136, 640);

        scene.renderInTexture(&adapter, 3, 0.5f);

        const std::vector<std::string> wanted = {"init2DRender", "setDefaultGFXPrimitiveParam", "setRenderTarget",
                                                 "clear", "SetDrawCallState", "prepareShaderPatch", "setGfxMaterial",
                                                 "shaderPatchSendBuffer", "completeRenderTarget", "end2DRender"};
        std::vector<std::string> order;
        for (const std::string& name : adapter.names())
        {
            if (std::find(wanted.begin(), wanted.end(), name) != wanted.end())
                order.push_back(name);
        }
        EXPECT_EQ(order, wanted);

        const auto target = adapter.callsNamed("setRenderTarget");
        ASSERT_EQ(target.size(), 1u);
        EXPECT_EQ(target[0].object, data.m_renderTarget);
        EXPECT_EQ(target[0].args, (std::vector<double>{1, 0, 0, 300, 200, 0, 1}));
        EXPECT_EQ(adapter.callsNamed("clear")[0].args, (std::vector<double>{1, 0, 0, 0, 0}));
        const auto state = adapter.callsNamed("SetDrawCallState");
        ASSERT_EQ(state.size(), 1u);
        EXPECT_EQ(state[0].args, (std::vector<double>{double(0xFFFFFFFFu), 1}));
        EXPECT_EQ(state[0].cache->getColorMask(), 0xF);
        EXPECT_FALSE(state[0].cache->getDepthTest());
        EXPECT_FALSE(state[0].cache->getDepthWrite());
        EXPECT_EQ(adapter.callsNamed("completeRenderTarget")[0].object, data.m_renderTarget);

        ASSERT_EQ(adapter.m_preparations.size(), 1u);
        EXPECT_EQ(adapter.m_preparations[0].camZ[0], -12.0f);
        EXPECT_EQ(adapter.m_preparations[0].camZ[1], 0.0f);
        EXPECT_EQ(adapter.m_preparations[0].camZ[2], 12.0f);
        ASSERT_EQ(adapter.m_sends.size(), 1u) << "pass 0";
        EXPECT_EQ(adapter.m_sends[0].separateAlphaBlend, 1u);
        EXPECT_FALSE(scene.getDraw().getSeparateAlphaAdd());

        simd_tyg::Matrix44 ortho;
        WorldViewProj::buildOrthoOffCenter(ortho, -2.0f, 2.0f, -1.0f, 1.0f, -100.0f, 100.0f);
        simd_tyg::Matrix44 look;
        WorldViewProj::buildLookAt(look, Vec3d(0.0f, 0.0f, 10.0f), Vec3d(0.0f, 0.0f, 0.0f), Vec3d(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(adapter.getWorldViewProjMatrix()->getProj(), ortho);
        EXPECT_EQ(adapter.getWorldViewProjMatrix()->getView(), look);
        EXPECT_EQ(adapter.getScreenWidth(), 1136u);
        EXPECT_EQ(adapter.getScreenHeight(), 640u);
    }
}
