#include "AnimCharacterFixture.h"
#include "CoreShaderGroups.h"
#include "GoldenImage.h"
#include "LoadedTextures.h"

#include "animation/AnimPatchPointDyn.h"
#include "animation/RenderInTextureData.h"
#include "render/Camera.h"
#include "render/RenderTarget.h"
#include "render/View.h"
#include "core/math/Color.h"
#include "render/DrawCallContext.h"
#include "render/GFXMaterial.h"
#include "render/PrimitiveContext.h"
#include "render/Quad3DPrim.h"
#include "render/RenderPassContext.h"
#include "render/TYG_Mesh.h"
#include "render/Texture.h"
#include "render/WorldViewProj.h"
#include "render/ZListTypes.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// An animated character's patches drawn by its scene on real GL, against draw3DQuad of the
// rectangle the patch covers.
namespace TYG::test::animmeshscenepixels
{
    using Image = TYG::Test::GoldenImage;
    using TYG::Test::AnimCharacter;
    using Rgb = std::array<int, 3>;

    // 1 world unit is 32 pixels; the view is centred on bone "a"'s origin (1, 0).
    constexpr uint32_t kScreen = 96;
    constexpr float kScale = 2.0f / 3.0f;
    const Vec2d kViewCentre(1.0f, 0.0f);
    constexpr float kPi = 3.14159265358979f;
    constexpr std::array<Rgb, 4> kQuadrants = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};

    void keepPicture(const Image& image, const std::string& name)
    {
        EXPECT_TRUE(TYG::Test::writeGoldenPng(std::filesystem::path(TYG_PICTURE_DIR) / (name + ".png"), image)) << name;
    }

    ::testing::AssertionResult within(const Rgb& actual, const Rgb& expected, int tolerance)
    {
        for (int c = 0; c < 3; ++c)
        {
            if (std::abs(actual[c] - expected[c]) > tolerance)
                return ::testing::AssertionFailure() << actual[0] << " " << actual[1] << " " << actual[2] << " instead of "
                                                     << expected[0] << " " << expected[1] << " " << expected[2];
        }
        return ::testing::AssertionSuccess();
    }

    /// BGRA texels of a width x height texture in four solid quadrants, rows top first: red,
    /// green / blue, white.
    std::vector<uint8_t> quadrantTexels(uint32_t width, uint32_t height)
    {
        std::vector<uint8_t> bgra;
        for (uint32_t y = 0; y < height; ++y)
        {
            for (uint32_t x = 0; x < width; ++x)
            {
                const Rgb& c = kQuadrants[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
                bgra.insert(bgra.end(), {uint8_t(c[2]), uint8_t(c[1]), uint8_t(c[0]), 255});
            }
        }
        return bgra;
    }

    /// The rectangle [along0, along1] x [across0, across1] of a bone's frame (units of its
    /// length) as one four-point patch showing the whole texture upright: points 0..3 are its
    /// bottom left, top left, bottom right and top right corners, so that edge A (C0 = point 1,
    /// C1 = point 3) runs along the top and edge B along the bottom. The normals point into the
    /// patch, which puts every handle on its edge; vMax is v at the bottom (1 over the texture's
    /// X/Y ratio for the whole texture).
    void dressRectangle(AnimTemplate& t, float along0, float along1, float across0, float across1, float vMax = 1.0f)
    {
        struct Corner
        {
            float along, across, u, v, normalY;
        };
        const Corner corners[4] = {{along0, across0, 0.0f, vMax, 1.0f},
                                   {along0, across1, 0.0f, 0.0f, -1.0f},
                                   {along1, across0, 1.0f, vMax, 1.0f},
                                   {along1, across1, 1.0f, 0.0f, -1.0f}};
        for (uint32_t i = 0; i < 4; ++i)
        {
            AnimPatchPoint& point = t.getPatchPoints()[i];
            point.m_localPos = Vec2d(corners[i].along, corners[i].across);
            point.m_localNormal = Vec2d(0.0f, corners[i].normalY);
            point.m_uv = Vec2d(corners[i].u, corners[i].v);
            // Texture v runs down the picture: the texture-space normal is the mirror image.
            point.m_uvNormal = Vec2d(0.0f, -corners[i].normalY);
        }
    }

    /// Bone z keys at frame 0 of the track, one (bone, z) per entry.
    void addDepthKeys(AnimTrack& track, const std::vector<std::pair<uint32_t, float>>& depths)
    {
        for (const auto& [bone, z] : depths)
        {
            AnimTrackBoneZAL key;
            key.z = z;
            track.m_bonesLists[bone].zalStart = uint16_t(track.m_zalKeys.size());
            track.m_bonesLists[bone].zalCount = 1;
            track.m_zalKeys.push_back(key);
        }
    }

    /// The corners C0..C3 of a four-point patch from its template's posed points.
    std::array<Vec2d, 4> patchCorners(AnimCharacter& c, const AnimTemplate* t)
    {
        const AnimPatchPointDyn* posed = c.info.getTemplatePatchPoints(t);
        if (posed == nullptr)
            return {};
        return {posed[1].m_position, posed[3].m_position, posed[0].m_position, posed[2].m_position};
    }

    /// The top-down pixel under a world point.
    std::array<uint32_t, 2> pixelOf(const Vec2d& p)
    {
        const float half = kScreen * 0.5f;
        const float x = (p.x() - kViewCentre.x()) * kScale * half + half;
        const float yUp = (p.y() - kViewCentre.y()) * kScale * half + half;
        return {uint32_t(std::floor(x)), uint32_t(std::floor(kScreen - yUp))};
    }

    /// Where the centre of texture quadrant q (0 top left .. 3 bottom right) lands on a patch
    /// of corners C0..C3: u along edge A, v across from edge A to edge B.
    Vec2d quadrantCentreOn(const std::array<Vec2d, 4>& c, uint32_t q)
    {
        const float u = q % 2 == 0 ? 0.25f : 0.75f;
        const float v = q / 2 == 0 ? 0.25f : 0.75f;
        const Vec2d a = c[0] + (c[1] - c[0]) * u;
        const Vec2d b = c[2] + (c[3] - c[2]) * u;
        return a + (b - a) * v;
    }

    class AnimMeshScenePixelsTest : public CoreShaderTest
    {
    protected:
        void SetUp() override
        {
            CoreShaderTest::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            preparePatchScreen(kScreen);
            ASSERT_FALSE(HasFatalFailure());
            m_pass.setPassType(GFX_ZLIST_PASS_REGULAR);
            m_textures = std::make_unique<LoadedTextures>(*m_adapter);
        }

        void TearDown() override
        {
            m_textures.reset();
            m_adapter->destroyResources(); // the grid buffers
            CoreShaderTest::TearDown();
        }

        /// World to clip: the view's centre in the middle, kScale clip units a world unit.
        void setCamera()
        {
            simd_tyg::Matrix44 proj;
            proj.setRow(0, simd_tyg::Vector4(kScale, 0.0f, 0.0f, 0.0f));
            proj.setRow(1, simd_tyg::Vector4(0.0f, kScale, 0.0f, 0.0f));
            proj.setRow(2, simd_tyg::Vector4(0.0f, 0.0f, 1.0f, 0.0f));
            proj.setRow(3, simd_tyg::Vector4(-kViewCentre.x() * kScale, -kViewCentre.y() * kScale, 0.5f, 1.0f));
            m_adapter->getWorldViewProjMatrix()->setProj(proj);
            m_adapter->getWorldViewProjMatrix()->setView(simd_tyg::Matrix44());
        }

        /// A texture of four solid quadrants given to the bank's material, sampled nearest.
        GFX_MATERIAL* texture(AnimCharacter& c, const char* bank, uint32_t width, uint32_t height)
        {
            Texture* texture = m_textures->loadBgra(std::string("t/") + bank + std::to_string(width) + "x" +
                                                        std::to_string(height) + ".tex",
                                                    width, height, quadrantTexels(width, height));
            GFX_MATERIAL* material = c.materialOf(bank);
            EXPECT_NE(material, nullptr);
            if (material == nullptr || texture == nullptr)
                return nullptr;
            material->setTexture(0, texture);
            // The character's resource manager would delete the texture with its last user;
            // the texture is the fixture's.
            if (ResourceManager* manager = ResourceManager::getptr())
                manager->addLogicClient(ResourceID(texture));
            material->setLinearFiltering(false);
            return material;
        }

        /// The character posed at its current frame infos, its scene drawn in the main pass.
        Image drawScene(AnimCharacter& c)
        {
            clearScreen();
            setCamera();
            c.info.computeFrame();
            c.scene.buildDrawData();
            c.scene.directDraw(m_pass, m_adapter.get(), 0.0f, 0.0f, 0.0f);
            return TYG::Test::readFramebuffer(m_framebuffer, kScreen, kScreen);
        }

        /// draw3DQuad of the rectangle of corners C0..C3 (edge A on top) with the material.
        Image drawReference(const std::array<Vec2d, 4>& corners, const GFX_MATERIAL* material)
        {
            clearScreen();
            setCamera();
            const Vec2d centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
            const Vec2d along = corners[1] - corners[0];
            Quad3DPrim quad;
            quad.m_pos = Vec3d(centre.x(), centre.y(), 0.0f);
            quad.m_size = Vec2d(along.norm(), (corners[0] - corners[2]).norm());
            quad.m_rotation = Vec3d(0.0f, 0.0f, std::atan2(along.y(), along.x()));
            quad.m_color = 0xFFFFFFFFu;
            quad.setMaterial(material);
            quad.directDraw(m_pass, m_adapter.get(), 0.0f, 0.0f, 0.0f);
            return TYG::Test::readFramebuffer(m_framebuffer, kScreen, kScreen);
        }

        /// Quadrant centres of the patch of corners C0..C3 show the texture's quadrants, and
        /// the same pixels of the reference within 1.
        void expectQuadrants(const Image& scene, const Image& reference, const std::array<Vec2d, 4>& corners)
        {
            for (uint32_t q = 0; q < 4; ++q)
            {
                const auto [x, y] = pixelOf(quadrantCentreOn(corners, q));
                EXPECT_TRUE(within(scene.rgb(x, y), kQuadrants[q], 1)) << "quadrant " << q << " at " << x << ", " << y;
                EXPECT_TRUE(within(scene.rgb(x, y), reference.rgb(x, y), 1)) << "quadrant " << q << " against draw3DQuad";
            }
        }

        RenderPassContext m_pass;
        std::unique_ptr<LoadedTextures> m_textures;
    };

    TEST_F(AnimMeshScenePixelsTest, APatchOnABoneShowsItsTextureAsDraw3DQuadAndTurnsWithTheBone)
    {
        struct Case
        {
            const char* name;
            float angle; // bone "a"'s key
            // Where the rectangle's top left corner lies from bone "a"'s origin (1, 0).
            Vec2d topLeft;
        };
        // A quarter turn points the bone up, and its left side (the rectangle's top) towards -x.
        const Case cases[] = {
            {"scene_patch", 0.0f, Vec2d(0.0f, 0.5f)},
            {"scene_patch_turned", kPi / 2.0f, Vec2d(-0.5f, 0.0f)},
        };
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.name);
            AnimCharacter c;
            ASSERT_TRUE(c.scene.addMesh());
            AnimTemplate* body = c.addTemplate("bank", "body", {"a", "a", "a", "a"}, {{0, 1, 2, 3}});
            dressRectangle(*body, 0.0f, 1.0f, -0.5f, 0.5f);
            c.addChainTrack({{1, {{0, k.angle}}}});
            c.addTemplateSwitch(0, 0.0f, {{"bank", "body"}});
            c.play({{0, 0.0f, 1.0f}});
            const GFX_MATERIAL* material = texture(c, "bank", 2, 2);
            ASSERT_NE(material, nullptr);

            const Image scene = drawScene(c);
            keepPicture(scene, k.name);
            const std::array<Vec2d, 4> corners = patchCorners(c, body);
            EXPECT_NEAR(corners[0].x(), kViewCentre.x() + k.topLeft.x(), 1e-4f);
            EXPECT_NEAR(corners[0].y(), kViewCentre.y() + k.topLeft.y(), 1e-4f);
            const Image reference = drawReference(corners, material);
            keepPicture(reference, std::string(k.name) + "_reference");
            expectQuadrants(scene, reference, corners);
            // The rectangle's own pixels only: what lies a quarter of its size outside is background.
            const auto [x, y] = pixelOf(quadrantCentreOn(corners, 0) * 2.0f - quadrantCentreOn(corners, 3));
            EXPECT_TRUE(within(scene.rgb(x, y), {0, 0, 0}, 0)) << "outside the top left corner";
        }
    }

    TEST_F(AnimMeshScenePixelsTest, ANonSquareTextureTakesItsRatioOnce)
    {
        // 4 x 2 texels, X/Y ratio 2: the bank's v runs to 1 / 2 over the whole height.
        AnimCharacter c;
        ASSERT_TRUE(c.scene.addMesh());
        AnimTemplate* body = c.addTemplate("bank", "body", {"a", "a", "a", "a"}, {{0, 1, 2, 3}});
        dressRectangle(*body, 0.0f, 1.0f, -0.5f, 0.5f, 0.5f);
        c.addChainTrack({});
        c.addTemplateSwitch(0, 0.0f, {{"bank", "body"}});
        c.play({{0, 0.0f, 1.0f}});
        const GFX_MATERIAL* material = texture(c, "bank", 4, 2);
        ASSERT_NE(material, nullptr);
        ASSERT_FLOAT_EQ(material->getTexture(0)->getRatioXY(), 2.0f);

        const Image scene = drawScene(c);
        keepPicture(scene, "scene_patch_ratio");
        const std::array<Vec2d, 4> corners = patchCorners(c, body);
        expectQuadrants(scene, drawReference(corners, material), corners);
    }

    TEST_F(AnimMeshScenePixelsTest, TwoOverlappingPatchesChangePlacesWhenTheirDepthKeysSwap)
    {
        // "left" on bone "a" covers x 1 to 2, "right" on bone "b" (from (2, 0)) x 1.5 to 2.5;
        // a patch's depth is the sum of its four corners' bone z: keys of -0.25 and 0.25 give
        // -1 and 1, and the deeper patch is drawn first.
        AnimCharacter c;
        ASSERT_TRUE(c.scene.addMesh());
        AnimTemplate* left = c.addTemplate("left", "left", {"a", "a", "a", "a"}, {{0, 1, 2, 3}});
        AnimTemplate* right = c.addTemplate("right", "right", {"b", "b", "b", "b"}, {{0, 1, 2, 3}});
        dressRectangle(*left, 0.0f, 1.0f, -0.5f, 0.5f);
        dressRectangle(*right, -0.5f, 0.5f, -0.5f, 0.5f);
        c.addChainTrack({});
        c.addChainTrack({});
        addDepthKeys(*c.tracks[0], {{1, -0.25f}, {2, 0.25f}});
        addDepthKeys(*c.tracks[1], {{1, 0.25f}, {2, -0.25f}});
        for (uint32_t t = 0; t < 2; ++t)
            c.addTemplateSwitch(t, 0.0f, {{"left", "left"}, {"right", "right"}});
        ASSERT_NE(texture(c, "left", 2, 2), nullptr);
        ASSERT_NE(texture(c, "right", 2, 2), nullptr);
        // Over the overlap's top half the left patch shows its green quadrant, the right one its red.
        const auto [x, y] = pixelOf(Vec2d(1.75f, 0.25f));
        struct Case
        {
            int32_t track;
            Rgb onTop;
            const char* name;
        };
        for (const Case& k :
             {Case{0, kQuadrants[0], "scene_depth_right_over"}, Case{1, kQuadrants[1], "scene_depth_left_over"}})
        {
            SCOPED_TRACE(k.name);
            c.play({{k.track, 0.0f, 1.0f}});
            const Image scene = drawScene(c);
            keepPicture(scene, k.name);
            const auto& patches = c.scene.getPatchZList().getPatches();
            ASSERT_EQ(patches.size(), 2u);
            EXPECT_FLOAT_EQ(patches[0].z, -1.0f);
            EXPECT_FLOAT_EQ(patches[1].z, 1.0f);
            EXPECT_TRUE(within(scene.rgb(x, y), k.onTop, 1));
            // Outside the overlap each shows its own texture.
            const auto [lx, ly] = pixelOf(Vec2d(1.25f, 0.25f));
            EXPECT_TRUE(within(scene.rgb(lx, ly), kQuadrants[0], 1)) << "left alone";
            const auto [rx, ry] = pixelOf(Vec2d(2.25f, -0.25f));
            EXPECT_TRUE(within(scene.rgb(rx, ry), kQuadrants[3], 1)) << "right alone";
        }
    }

    TEST_F(AnimMeshScenePixelsTest, RenderInTextureShowsTheScenesPictureThroughTheImpostor)
    {
        m_adapter->setResolution(kScreen, kScreen, false);
        View view;
        view.createCamera();
        view.setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
        view.getCamera()->setPos(Vec3d(1.5f, 0.0f, 3.0f));
        view.getCamera()->setLookAtDir(Vec3d(0.0f, 0.0f, -1.0f));
        Vec3d probe;
        view.compute3DTo2D(Vec3d(1.5f, 0.0f, 0.0f), probe);
        ASSERT_NEAR(probe.x(), kScreen * 0.5f, 0.5f) << "the camera looks at the patch's centre";
        const auto useView = [&] {
            m_adapter->getWorldViewProjMatrix()->setView(view.getWorldToView());
            m_adapter->getWorldViewProjMatrix()->setProj(view.getViewToProj());
        };
        const auto pixelInView = [&](const Vec2d& p) {
            Vec3d screen;
            view.compute3DTo2D(Vec3d(p.x(), p.y(), 0.0f), screen);
            return std::array<uint32_t, 2>{uint32_t(screen.x()), uint32_t(screen.y())};
        };

        AnimCharacter c;
        ASSERT_TRUE(c.scene.addMesh());
        AnimTemplate* body = c.addTemplate("bank", "body", {"a", "a", "a", "a"}, {{0, 1, 2, 3}});
        dressRectangle(*body, 0.0f, 1.0f, -0.5f, 0.5f);
        c.addChainTrack({});
        c.addTemplateSwitch(0, 0.0f, {{"bank", "body"}});
        c.play({{0, 0.0f, 1.0f}});
        ASSERT_NE(texture(c, "bank", 2, 2), nullptr);

        // Straight to the screen.
        clearScreen();
        useView();
        c.info.computeFrame();
        c.scene.buildDrawData();
        c.scene.directDraw(m_pass, m_adapter.get(), 0.0f, 0.0f, 0.0f);
        const Image direct = TYG::Test::readFramebuffer(m_framebuffer, kScreen, kScreen);
        keepPicture(direct, "scene_rit_direct");
        const std::array<Vec2d, 4> corners = patchCorners(c, body);

        // Into the target, then through the impostor, as the owner prepares them: the quad over
        // the scene's box at the actor's depth, the scene drawn around the quad's centre.
        c.scene.initRenderInTexture(m_adapter.get(), 64, 64);
        RenderInTextureData* data = c.scene.getRenderInTexture();
        ASSERT_NE(data, nullptr);
        ASSERT_NE(data->m_renderTarget, nullptr);
        data->m_material.setTexture(0, data->m_renderTarget);
        data->m_material.setBlendMode(3);
        data->m_quad.setMaterial(&data->m_material);
        const Vec2d centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
        const Vec2d size((corners[1] - corners[0]).norm(), (corners[0] - corners[2]).norm());
        data->m_box = AABB(size * -0.5f, size * 0.5f);
        data->m_quad.m_size = size;
        data->m_quad.m_pos = Vec3d(centre.x(), centre.y(), 0.0f);
        data->m_quad.m_rotation = Vec3d(0.0f, 0.0f, 0.0f);
        data->m_quad.m_color = 0xFFFFFFFFu;
        ASSERT_TRUE(data->fitRenderInTexture(view));
        // Part of the target only: the drawn part and the sampled part must agree.
        EXPECT_GT(data->m_usedWidth, 16u);
        EXPECT_LT(data->m_usedWidth, 48u);
        simd_tyg::Matrix44 around;
        around.setRow(3, simd_tyg::Vector4(-data->m_quad.m_pos.x(), -data->m_quad.m_pos.y(), 0.0f, 1.0f));
        c.scene.getFirstMesh()->setMatrix(around);
        c.scene.renderInTexture(m_adapter.get(), 0, 0.0f);

        ASSERT_TRUE(m_adapter->setRenderBuffer(nullptr, nullptr));
        m_adapter->setViewportRect(0, 0, int32_t(kScreen), int32_t(kScreen));
        clearScreen();
        useView();
        data->m_quad.directDraw(m_pass, m_adapter.get(), 0.0f, 0.0f, 0.0f);
        const Image impostor = TYG::Test::readFramebuffer(m_framebuffer, kScreen, kScreen);
        keepPicture(impostor, "scene_rit_impostor");

        for (uint32_t q = 0; q < 4; ++q)
        {
            const auto [x, y] = pixelInView(quadrantCentreOn(corners, q));
            EXPECT_TRUE(within(direct.rgb(x, y), kQuadrants[q], 1)) << "direct, quadrant " << q;
            EXPECT_TRUE(within(impostor.rgb(x, y), direct.rgb(x, y), 1)) << "impostor, quadrant " << q;
        }
    }
}
