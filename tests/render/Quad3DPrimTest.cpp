#include "render/Quad3DPrim.h"

#include "PrimitiveDrawAdapter.h"
#include "core/serialize/ArchiveMemory.h"
#include "render/GFXMaterial.h"
#include "render/Quad2DPrim.h"
#include "render/QuadFrameBlendPrim.h"
#include "render/RenderPassContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::Quad3DPrimTest
{
    namespace
    {
        template <class Prim>
        // handedItself: the adapter's quad draw received this very primitive.
        std::vector<std::string> drawWith(bool hasMaterial, bool materialResult, bool& handedItself)
        {
            PrimitiveDrawAdapter adapter;
            adapter.setMaterialResult(materialResult);
            GFX_MATERIAL material;
            Prim prim;
            if (hasMaterial)
                prim.setMaterial(&material);
            RenderPassContext context;
            prim.directDraw(context, &adapter, 0.0f, 0.0f, 0.0f);
            handedItself = adapter.m_quad == static_cast<const void*>(static_cast<const Prim*>(&prim));
            if (hasMaterial && !adapter.m_order.empty())
            {
                EXPECT_EQ(adapter.m_material, &material);
            }
            return adapter.m_order;
        }
    }

    // The material, or the default one without, must be set before anything is drawn.
    TEST(Quad3DPrimTest, AQuadDrawsOnlyWhenItsMaterialCouldBeSet)
    {
        struct Case
        {
            const char* name;
            bool hasMaterial;
            bool materialResult;
            bool draws;
        };
        const Case cases[] = {
            {"material set", true, true, true},
            {"material refused", true, false, false},
            {"default material", false, true, true},
            {"default material refused", false, false, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const std::string material = c.hasMaterial ? "setGfxMaterial" : "setGfxMatDefault";
            bool handedItself = false;

            std::vector<std::string> expected{material};
            if (c.draws)
                expected.push_back("draw3DQuad");
            EXPECT_EQ(drawWith<Quad3DPrim>(c.hasMaterial, c.materialResult, handedItself), expected);
            EXPECT_EQ(handedItself, c.draws);

            expected = {material};
            if (c.draws)
                expected.push_back("drawFrameBlendQuad");
            EXPECT_EQ(drawWith<QuadFrameBlendPrim>(c.hasMaterial, c.materialResult, handedItself), expected);
            EXPECT_EQ(handedItself, c.draws);
        }
    }

    TEST(Quad3DPrimTest, AQuadStartsWithTheWholeTextureAndAlphaBlend)
    {
        Quad3DPrim quad;
        EXPECT_EQ(quad.getUV0(), Vec2d(0.0f, 0.0f));
        EXPECT_EQ(quad.getUV1(), Vec2d(1.0f, 1.0f));
        EXPECT_EQ(quad.m_uvData.getUVs().size(), 2u);
        EXPECT_EQ(quad.m_blendMode, 2);
        EXPECT_EQ(quad.m_rotation, Vec3d(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(quad.getMaterial(), nullptr);
        EXPECT_EQ(quad.getType(), 0u);
    }

    // A recorder of the 2D quad's arguments: width and height, x and y are easily crossed.
    class Quad2DRecorder : public PrimitiveDrawAdapter
    {
    public:
        void drawQuad2D(DrawCallContext&, float x, float y, float width, float height, float z, float angle,
                        const Vec2d& pivot, uint32_t color, const Texture* texture, const Vec2d* uvMin,
                        const Vec2d* uvMax) override
        {
            m_order.push_back("drawQuad2D");
            m_args = {x, y, width, height, z, angle, pivot.x(), pivot.y(), double(color)};
            m_texture = texture;
            m_uvMin = uvMin != nullptr ? *uvMin : Vec2d(-1.0f, -1.0f);
            m_uvMax = uvMax != nullptr ? *uvMax : Vec2d(-1.0f, -1.0f);
        }
        std::vector<double> m_args;
        const Texture* m_texture = nullptr;
        Vec2d m_uvMin;
        Vec2d m_uvMax;
    };

    TEST(Quad3DPrimTest, A2DQuadHandsItsDescriptionToTheAdapterAfterItsColours)
    {
        Quad2DRecorder adapter;
        Quad2DPrim prim;
        Quad2DPrim::QuadInfo& info = prim.getQuadInfo();
        info.m_position = Vec3d(10.0f, 20.0f, 3.0f);
        info.m_width = 64.0f;
        info.m_height = 32.0f;
        info.m_angle = 0.5f;
        info.m_pivot = Vec2d(4.0f, 5.0f);
        info.m_color = 0x80FF0000u;
        info.m_uvMin = Vec2d(0.25f, 0.5f);
        info.m_uvMax = Vec2d(0.75f, 1.0f);
        RenderPassContext context;
        context.setPassType(GFX_ZLIST_PASS_2D);
        prim.directDraw(context, &adapter, 0.0f, 0.0f, 0.0f);

        const std::vector<double> expected{10.0, 20.0, 64.0, 32.0, 3.0, 0.5, 4.0, 5.0, double(0x80FF0000u)};
        EXPECT_EQ(adapter.m_args, expected);
        EXPECT_EQ(adapter.m_texture, nullptr);
        EXPECT_EQ(adapter.m_uvMin, Vec2d(0.25f, 0.5f));
        EXPECT_EQ(adapter.m_uvMax, Vec2d(0.75f, 1.0f));
        EXPECT_EQ(adapter.getCurrentPrimitiveParam(), &prim.getCommonParam());
    }
    TEST(Quad3DPrimTest, UVdataKeepsItsPointsThroughAnArchiveAndRefusesListsThatCannotHoldTheCorners)
    {
        UVdata four;
        four.m_uvs.resize(4);
        for (uint32_t i = 0; i < 4; ++i)
            four.m_uvs[i] = Vec2d(0.25f * float(i), 1.0f - 0.25f * float(i));
        ArchiveMemory written;
        four.serialize(written);
        ASSERT_EQ(written.getSize(), 4u + 4u * 8u);

        {
            ArchiveMemory reading(written.getData(), written.getSize());
            UVdata read;
            read.serialize(reading);
            EXPECT_FALSE(reading.hasError());
            ASSERT_EQ(read.getUVs().size(), 4u);
            for (uint32_t i = 0; i < 4; ++i)
                EXPECT_EQ(read.getUVs()[i], four.getUVs()[i]);
        }
        // Cut short, or holding fewer than the two corners: an error, and the list unchanged.
        const unsigned char oneCorner[] = {0, 0, 0, 1, 0x3F, 0x80, 0, 0, 0x3F, 0x80, 0, 0};
        struct Case
        {
            const char* name;
            const unsigned char* bytes;
            uint32_t length;
        };
        const Case cases[] = {{"truncated", written.getData(), written.getSize() - 1},
                              {"one corner", oneCorner, sizeof(oneCorner)}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            ArchiveMemory reading(c.bytes, c.length);
            UVdata read;
            read.serialize(reading);
            EXPECT_TRUE(reading.hasError());
            ASSERT_EQ(read.getUVs().size(), 2u);
            EXPECT_EQ(read.getUV1(), Vec2d(1.0f, 1.0f));
        }
    }
}
