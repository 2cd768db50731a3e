#include "AtlasWriter.h"
#include "CoreShaderGroups.h"
#include "LoadedTextures.h"

#include "render/AtlasGraphicComponent.h"
#include "render/GPUBuffers.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/UVAtlasManager.h"

// A polygon entry of a texture's atlas drawn by the atlas graphic component's mesh through the
// default shader group: the outline's shape, cut from the texture at the entry's coordinates.
namespace TYG::test::gles2atlasmesh
{
    using Rgba = std::array<uint8_t, 4>;
    constexpr Rgba kBlack{0, 0, 0, 255};
    constexpr Rgba kRed{255, 0, 0, 255};
    constexpr Rgba kGreen{0, 255, 0, 255};
    constexpr Rgba kBlue{0, 0, 255, 255};
    constexpr Rgba kYellow{255, 255, 0, 255};

    class GLES2AtlasMeshTest : public CoreShaderTest
    {
    protected:
        void SetUp() override
        {
            CoreShaderTest::SetUp();
            if (IsSkipped() || HasFatalFailure())
                return;
            ASSERT_TRUE(m_adapter->setRenderBuffer(nullptr, nullptr));
            m_adapter->setGFXGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_textures = std::make_unique<LoadedTextures>(*m_adapter);
        }

        void TearDown() override
        {
            m_textures.reset();
            CoreShaderTest::TearDown();
        }

        std::unique_ptr<LoadedTextures> m_textures;
    };

    TEST_F(GLES2AtlasMeshTest, APolygonEntryDrawsItsOutlineCutFromTheTexture)
    {
        // 8 x 8 texels in four solid quadrants, row 0 at v = 0: red and green above, blue and yellow below.
        std::vector<uint8_t> bgra;
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x)
            {
                const Rgba& c = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kYellow);
                bgra.insert(bgra.end(), {c[2], c[1], c[0], 255});
            }
        Texture* texture = m_textures->loadBgra("world/textures/quadrants.tex", 8, 8, bgra);
        ASSERT_NE(texture, nullptr);

        // A square with its corner at (1, 1) cut off along u + v = 1.45, centred on (0.5, 0.5):
        // with a texel ratio of 1 its vertices are clip coordinates. The atlas lists no triangles.
        UVAtlasManager atlases;
        {
            TYG::Test::MemoryFileManager files;
            DataKit::AtlasDesc atlas;
            atlas.entries.push_back({0, {{0.05f, 0.05f}, {0.95f, 0.05f}, {0.95f, 0.5f}, {0.5f, 0.95f}, {0.05f, 0.95f}}});
            files.put("atlascontainer", DataKit::AtlasWriter::writeContainer({{texture->getPath().getStringID(), atlas}}));
            atlases.loadAtlasContainer();
        }
        ASSERT_NE(texture->getUVAtlas(), nullptr);

        GFX_MATERIAL material;
        material.setTexture(0, texture);
        material.setBlendMode(2);
        AtlasGraphicComponent graphic;
        graphic.setMaterial(material);
        graphic.rebuildMesh();
        ASSERT_NE(graphic.getIndexBuffer(), nullptr);
        EXPECT_EQ(graphic.getIndexBuffer()->m_count, 9u) << "three triangles clipped from five points";
        m_adapter->processPendingResources();

        RenderPassContext pass;
        pass.setPassType(GFX_ZLIST_PASS_REGULAR);
        m_adapter->setCurPassType(GFX_ZLIST_PASS_REGULAR);
        GFXPrimitiveParam param;
        m_adapter->setPrimitiveParamColors(param, pass);
        m_adapter->setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        PrimitiveContext primitive(&pass);
        m_adapter->drawMesh(primitive, graphic.getMesh());

        // Pixel centres at clip ±0.125 and ±0.375 are texture coordinates 0.125 to 0.875.
        struct Case
        {
            int x, y; // GL's y upwards, as is v
            Rgba expected;
        };
        const Case cases[] = {
            {2, 2, kRed},    // (0.125, 0.125)
            {5, 2, kGreen},  // (0.875, 0.125)
            {2, 5, kBlue},   // (0.875 down the texture, left)
            {4, 4, kYellow}, // (0.625, 0.625): inside the cut
            {5, 5, kBlack},  // (0.875, 0.875): beyond the cut
            {0, 0, kBlack},  // outside the entry
        };
        for (const Case& c : cases)
            EXPECT_EQ(pixel(c.x, c.y), c.expected) << c.x << ", " << c.y;

        graphic.onResourceUnloaded();
        EXPECT_EQ(graphic.getIndexBuffer(), nullptr);
    }
}
