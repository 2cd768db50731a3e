#include "CoreShaderGroups.h"
#include "GoldenImage.h"
#include "LoadedTextures.h"

#include "core/math/Color.h"
#include "render/DrawCallContext.h"
#include "render/GFXAdapter_shaderBuffer.h"
#include "render/GFXMaterial.h"
#include "render/GFXMaterialShader_Template.h"
#include "render/PrimitiveContext.h"
#include "render/Quad3DPrim.h"
#include "render/RenderPassContext.h"
#include "render/Texture.h"
#include "render/WorldViewProj.h"
#include "render/ZListTypes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The animation patch shader on real GL, fed by hand-filled shader buffers: a patch drawn over a
// rectangle shows the same picture as draw3DQuad of that rectangle.
namespace TYG::test::gles2patchpixels
{
    using Image = TYG::Test::GoldenImage;

    constexpr uint32_t kScreen = 64;
    // Clip space is world space here: the rectangle [-0.5, 0.5]^2 covers pixels 16 to 47.
    constexpr float kHalf = 0.5f;
    constexpr uint32_t kFirstPixel = 16;
    constexpr uint32_t kRectPixels = 32;

    // Texel rows top first: red, green / blue, white.
    constexpr std::array<std::array<int, 3>, 4> kQuadrants = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};

    /// Writes the picture where CI keeps it; a failed write only fails the test.
    void keepPicture(const Image& image, const std::string& name)
    {
        EXPECT_TRUE(TYG::Test::writeGoldenPng(std::filesystem::path(TYG_PICTURE_DIR) / (name + ".png"), image)) << name;
    }

    ::testing::AssertionResult within(const std::array<int, 3>& actual, const std::array<int, 3>& expected, int tolerance)
    {
        for (int c = 0; c < 3; ++c)
        {
            if (std::abs(actual[c] - expected[c]) > tolerance)
                return ::testing::AssertionFailure() << actual[0] << " " << actual[1] << " " << actual[2] << " instead of "
                                                     << expected[0] << " " << expected[1] << " " << expected[2];
        }
        return ::testing::AssertionSuccess();
    }

    /// Left, top, right, bottom (top-down, inclusive) of the pixels that are not black; all -1 when none.
    std::array<int, 4> litBox(const Image& image)
    {
        std::array<int, 4> box = {-1, -1, -1, -1};
        for (uint32_t y = 0; y < image.height; ++y)
        {
            for (uint32_t x = 0; x < image.width; ++x)
            {
                const std::array<int, 3> c = image.rgb(x, y);
                if (c[0] + c[1] + c[2] == 0)
                    continue;
                if (box[0] < 0)
                    box = {int(x), int(y), int(x), int(y)};
                box = {std::min(box[0], int(x)), std::min(box[1], int(y)), std::max(box[2], int(x)),
                       std::max(box[3], int(y))};
            }
        }
        return box;
    }

    /// One patch's eight control points, edge A then edge B, each (x, y, u, v).
    using PatchPoints = std::array<std::array<float, 4>, 8>;

    /// The straight patch over [left, right] x [bottom, top] with the whole texture: edge A along
    /// the top from left to right (v = 0), edge B along the bottom (v = 1), handles at thirds.
    PatchPoints rectanglePatch(float left, float right, float bottom, float top)
    {
        PatchPoints points{};
        for (uint32_t i = 0; i < 4; ++i)
        {
            const float f = static_cast<float>(i) / 3.0f;
            const float x = left + (right - left) * f;
            points[i] = {x, top, f, 0.0f};
            points[4 + i] = {x, bottom, f, 1.0f};
        }
        return points;
    }

    /// The shader buffer as the patch draw fills it: eight constants a patch in buffer 0, its
    /// corner alphas (C0, C1, C2, C3) in buffer 1.
    void addPatch(GFXAdapter_shaderBuffer& buffer, const PatchPoints& points, const std::array<float, 4>& alphas)
    {
        for (const std::array<float, 4>& point : points)
        {
            for (float value : point)
                EXPECT_TRUE(buffer.appendFloat(0, value));
        }
        for (float alpha : alphas)
            EXPECT_TRUE(buffer.appendFloat(1, alpha));
    }

    class GLES2PatchPixelsTest : public CoreShaderTest
    {
    protected:
        void SetUp() override
        {
            CoreShaderTest::SetUp();
            ASSERT_FALSE(HasFatalFailure());
            preparePatchScreen(kScreen);
            ASSERT_FALSE(HasFatalFailure());
            simd_tyg::Matrix44 identity;
            m_adapter->getWorldViewProjMatrix()->setProj(identity);
            m_adapter->getWorldViewProjMatrix()->setView(identity);

            m_textures = std::make_unique<LoadedTextures>(*m_adapter);
            std::vector<uint8_t> bgra;
            for (const std::array<int, 3>& c : kQuadrants)
                bgra.insert(bgra.end(), {uint8_t(c[2]), uint8_t(c[1]), uint8_t(c[0]), 255});
            m_texture = m_textures->loadBgra("t/quadrants.tex", 2, 2, bgra);
            ASSERT_NE(m_texture, nullptr);
            m_shader.setBlendMode(2); // alpha: the corner alphas show against black
            m_material.setShaderTemplate(&m_shader);
            m_material.setTexture(0, m_texture);
            m_material.setLinearFiltering(false);
        }

        void TearDown() override
        {
            m_material.setTexture(0, nullptr);
            m_textures.reset();
            m_adapter->destroyResources(); // the grid buffers
            CoreShaderTest::TearDown();
        }

        Image drawReference()
        {
            clearScreen();
            Quad3DPrim quad;
            quad.m_pos = Vec3d(0.0f, 0.0f, 0.5f);
            quad.m_size = Vec2d(2.0f * kHalf, 2.0f * kHalf);
            quad.m_color = 0xFFFFFFFFu;
            quad.setMaterial(&m_material);
            DrawCallContext context(&m_primitive);
            EXPECT_TRUE(m_adapter->setGfxMaterial(context, m_material));
            m_adapter->draw3DQuad(context, &quad);
            return TYG::Test::readFramebuffer(m_framebuffer, kScreen, kScreen);
        }

        Image drawPatches(GFXAdapter_shaderBuffer& buffer, uint32_t hDiv, uint32_t vDiv, float depth = 0.5f)
        {
            clearScreen();
            simd_tyg::Matrix44 identity;
            m_adapter->prepareShaderPatch(m_primitive, &identity, depth, hDiv, vDiv);
            DrawCallContext context(&m_primitive);
            EXPECT_TRUE(m_adapter->setGfxMaterial(context, m_material));
            GLCalls::resetCounts();
            m_adapter->shaderPatchSendBuffer(context, &buffer, m_material, hDiv, vDiv);
            EXPECT_EQ(calls(GLCalls::Entry::glDrawElements), 1u);
            return TYG::Test::readFramebuffer(m_framebuffer, kScreen, kScreen);
        }

        /// Top-down pixel of the centre of quadrant q (0 top left, 1 top right, 2 bottom left, 3 bottom right).
        static std::array<uint32_t, 2> quadrantCentre(uint32_t q)
        {
            return {kFirstPixel + kRectPixels / 4 + (q % 2) * kRectPixels / 2,
                    kFirstPixel + kRectPixels / 4 + (q / 2) * kRectPixels / 2};
        }

        RenderPassContext m_pass;
        PrimitiveContext m_primitive{&m_pass};
        std::unique_ptr<LoadedTextures> m_textures;
        Texture* m_texture = nullptr;
        GFXMaterialShader_Template m_shader;
        GFX_MATERIAL m_material;
    };

    TEST_F(GLES2PatchPixelsTest, AStraightPatchShowsItsTextureAsDraw3DQuadShowsTheSameRectangle)
    {
        const Image reference = drawReference();
        keepPicture(reference, "patch_reference_quad");
        const std::array<int, 4> referenceBox = litBox(reference);
        ASSERT_EQ(referenceBox, (std::array<int, 4>{16, 16, 47, 47})) << "the reference covers the rectangle";
        for (uint32_t q = 0; q < 4; ++q)
        {
            const auto [x, y] = quadrantCentre(q);
            ASSERT_TRUE(within(reference.rgb(x, y), kQuadrants[q], 0)) << "reference quadrant " << q;
        }

        struct Grid
        {
            uint32_t hDiv, vDiv;
        };
        for (const Grid& grid : {Grid{1, 1}, Grid{2, 2}, Grid{4, 4}, Grid{8, 2}, Grid{2, 8}})
        {
            const std::string name = "patch_straight_" + std::to_string(grid.hDiv) + "x" + std::to_string(grid.vDiv);
            SCOPED_TRACE(name);
            GFXAdapter_shaderBuffer buffer;
            buffer.clear();
            addPatch(buffer, rectanglePatch(-kHalf, kHalf, -kHalf, kHalf), {1.0f, 1.0f, 1.0f, 1.0f});
            const Image patch = drawPatches(buffer, grid.hDiv, grid.vDiv);
            keepPicture(patch, name);
            for (uint32_t q = 0; q < 4; ++q)
            {
                const auto [x, y] = quadrantCentre(q);
                EXPECT_TRUE(within(patch.rgb(x, y), reference.rgb(x, y), 1)) << "quadrant " << q;
            }
            const std::array<int, 4> box = litBox(patch);
            for (int side = 0; side < 4; ++side)
                EXPECT_LE(std::abs(box[side] - referenceBox[side]), 1) << "side " << side << " at " << box[side];
        }
    }

    TEST_F(GLES2PatchPixelsTest, AMaterialsNearestFilteringReachesGLAndALinearMaterialGetsLinearBack)
    {
        // A quadrant centre's pixel lies a little off its texel's centre: linear filtering mixes
        // in the neighbours, nearest does not.
        const auto [x, y] = quadrantCentre(0);
        struct Case
        {
            bool linear;
            bool exact;
        };
        for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, true}})
        {
            SCOPED_TRACE(c.linear ? "linear" : "nearest");
            m_material.setLinearFiltering(c.linear);
            const Image image = drawReference();
            EXPECT_EQ(static_cast<bool>(within(image.rgb(x, y), kQuadrants[0], 0)), c.exact);
            EXPECT_TRUE(within(image.rgb(x, y), kQuadrants[0], 24));
        }
    }

    TEST_F(GLES2PatchPixelsTest, CornerAlphasBlendOverThePatchAndScaleTheGlobalColoursAlpha)
    {
        // Corner alphas with a linear blend over the patch (C0 + C3 = C1 + C2): any triangulation
        // of the grid gives it exactly, so every pixel centre has a known alpha.
        const std::array<float, 4> corners = {0.25f, 0.75f, 0.5f, 1.0f};
        struct Case
        {
            float globalAlpha;
            float globalGreen;
        };
        for (const Case& c : {Case{1.0f, 1.0f}, Case{0.5f, 1.0f}, Case{1.0f, 0.5f}})
        {
            SCOPED_TRACE(::testing::Message() << "global alpha " << c.globalAlpha << ", green " << c.globalGreen);
            m_adapter->setGlobalColor(Color(c.globalAlpha, 1.0f, c.globalGreen, 1.0f));
            GFXAdapter_shaderBuffer buffer;
            buffer.clear();
            addPatch(buffer, rectanglePatch(-kHalf, kHalf, -kHalf, kHalf), corners);
            const Image patch = drawPatches(buffer, 2, 2);
            if (c.globalAlpha == 1.0f && c.globalGreen == 1.0f)
                keepPicture(patch, "patch_corner_alphas");
            for (uint32_t q = 0; q < 4; ++q)
            {
                const auto [x, y] = quadrantCentre(q);
                // Along edge A (left to right) and across from A (top) to B (bottom), at the pixel's centre.
                const float along = (static_cast<float>(x) + 0.5f - kFirstPixel) / kRectPixels;
                const float across = (static_cast<float>(y) + 0.5f - kFirstPixel) / kRectPixels;
                const float alpha = corners[0] + (corners[1] - corners[0]) * along + (corners[2] - corners[0]) * across;
                std::array<int, 3> expected{};
                for (int ch = 0; ch < 3; ++ch)
                {
                    const float global = ch == 1 ? c.globalGreen : 1.0f;
                    expected[ch] = int(std::lround(kQuadrants[q][ch] * global * alpha * c.globalAlpha));
                }
                EXPECT_TRUE(within(patch.rgb(x, y), expected, 2)) << "quadrant " << q << ", alpha " << alpha;
            }
        }
        m_adapter->setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    }

    TEST_F(GLES2PatchPixelsTest, SixteenPatchesOfABatchEachReadTheirOwnConstantsAndTheDepthVector)
    {
        // A 4 x 4 board of 12-pixel squares, patch k in cell k (row by row from the top left),
        // each showing the texture's white quarter at alpha (k + 1) / 16 on all corners.
        GFXAdapter_shaderBuffer buffer;
        buffer.clear();
        const auto cellLeft = [](uint32_t column) { return -1.0f + 0.5f * static_cast<float>(column) + 0.0625f; };
        const auto cellTop = [](uint32_t row) { return 1.0f - 0.5f * static_cast<float>(row) - 0.0625f; };
        for (uint32_t k = 0; k < 16; ++k)
        {
            const float left = cellLeft(k % 4);
            const float top = cellTop(k / 4);
            const float a = static_cast<float>(k + 1) / 16.0f;
            // Only the texture's white quarter: u and v from 0.5 to 1.
            PatchPoints points = rectanglePatch(left, left + 0.375f, top - 0.375f, top);
            for (std::array<float, 4>& point : points)
            {
                point[2] = 0.5f + 0.5f * point[2];
                point[3] = 0.5f + 0.5f * point[3];
            }
            addPatch(buffer, points, {a, a, a, a});
        }
        ASSERT_EQ(buffer.getNumberVector4ConstToFlush(0), 128u);
        ASSERT_EQ(buffer.getNumberVector4ConstToFlush(1), 16u);

        struct Case
        {
            float depth;
            bool drawn; // the depth is clip z after the 0..1 to -1..1 change
        };
        // The 3D pass injects no depth of its own: the depth vector places the patches.
        m_adapter->setCurPassType(GFX_ZLIST_PASS_3D);
        for (const Case& c : {Case{0.5f, true}, Case{0.0f, true}, Case{1.5f, false}, Case{-0.5f, false}})
        {
            SCOPED_TRACE(::testing::Message() << "depth " << c.depth);
            const Image board = drawPatches(buffer, 2, 2, c.depth);
            if (c.depth == 0.5f)
                keepPicture(board, "patch_batch_of_16");
            for (uint32_t k = 0; k < 16; ++k)
            {
                const uint32_t x = (k % 4) * 16 + 8;
                const uint32_t y = (k / 4) * 16 + 8;
                const int level = c.drawn ? int(std::lround(255.0f * static_cast<float>(k + 1) / 16.0f)) : 0;
                EXPECT_TRUE(within(board.rgb(x, y), {level, level, level}, 1)) << "patch " << k;
            }
            // The gaps between the cells stay black.
            EXPECT_TRUE(within(board.rgb(16, 16), {0, 0, 0}, 0));
        }
    }
}
