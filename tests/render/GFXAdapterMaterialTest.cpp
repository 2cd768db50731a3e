#include "RecordingGFXAdapter.h"

#include "application/Singletons.h"
#include "render/DrawCallContext.h"
#include "render/GFXMaterial.h"
#include "render/GFXMaterialShader_Template.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace TYG::test::adapter_material_test
{
    // Records the texture stages and shader registers that material application writes.
    class MaterialAdapter : public TYG::Test::RecordingGFXAdapter
    {
    public:
        struct Bound
        {
            const Texture* texture;
            bool linear;
        };
        void SetTexture(uint32_t stage, const Texture* texture, bool linear) override { m_stages[stage] = {texture, linear}; }
        void setVertexShaderConstantF(uint32_t reg, const float* values, uint32_t count) override
        {
            for (uint32_t i = 0; i < count * 4; ++i)
                m_vertexRegs[reg * 4 + i] = values[i];
        }
        std::map<uint32_t, Bound> m_stages;
        std::map<uint32_t, float> m_vertexRegs; // by float index: register * 4 + lane
    };

    class GFXAdapterMaterialTest : public ::testing::Test
    {
    protected:
        bool apply(const GFX_MATERIAL& material)
        {
            m_context.getStateCache().clearStateChange();
            return m_adapter.setGfxMaterial(m_context, material);
        }
        const DrawCallStateCache& cache() const { return m_context.getStateCache(); }

        MaterialAdapter m_adapter;
        DrawCallContext m_context{nullptr};
    };

    TEST_F(GFXAdapterMaterialTest, EachPassDrawsOnlyItsMaterialsAndARefusalOnlySetsTheCullMode)
    {
        struct Case
        {
            const char* what;
            uint32_t pass;
            uint32_t blend;
            uint32_t type;
            bool regular;
            bool useReflection;
            bool draws;
        };
        const Case cases[] = {
            {"Z pre-pass, blend 2", 0, 2, 0, true, false, true},
            {"Z pre-pass, blend 7", 0, 7, 0, true, false, false},
            {"Z pre-pass, blend 12", 0, 12, 0, true, false, true},
            {"Z pre-pass refuses refraction", 0, 2, 1, true, false, false},
            {"Z pre-pass refuses non-regular", 0, 2, 0, false, false, false},
            {"regular pass", 2, 7, 0, true, false, true},
            {"regular pass, not regular", 2, 7, 0, false, false, false},
            {"front light needs its switch", 3, 2, 0, true, false, false},
            {"refraction pass", 6, 2, 1, false, false, true},
            {"reflection pre-pass needs reflections on", 7, 2, 7, true, false, false},
            {"reflection pre-pass", 7, 2, 7, true, true, true},
            {"fluid pass takes fluid particles", 9, 2, 8, false, false, true},
            {"fluid pass refuses the rest", 9, 2, 0, true, false, false},
            {"mask pass takes everything", 11, 2, 0, false, false, true},
            {"unknown pass draws nothing", 12, 2, 0, true, false, false},
        };
        for (const Case& c : cases)
        {
            GFXMaterialShader_Template shader;
            shader.setRegularRender(c.regular);
            shader.setBlendMode(c.blend);
            shader.setMatType(c.type);
            GFX_MATERIAL material;
            material.setShaderTemplate(&shader);
            material.setIsTwoSided(false);
            m_adapter.setCurPassType(c.pass);
            m_adapter.setUseReflection(c.useReflection);
            m_adapter.m_stages.clear();
            EXPECT_EQ(apply(material), c.draws) << c.what;
            EXPECT_EQ(m_adapter.isSkipMaterial(), !c.draws) << c.what;
            EXPECT_EQ(cache().getCullMode(), 2u) << c.what;
            if (!c.draws)
            {
                EXPECT_EQ(cache().getStateChange(), DrawCallStateCache::kGroupCull) << c.what;
                EXPECT_TRUE(m_adapter.m_stages.empty()) << c.what;
            }
        }

        GFX_MATERIAL twoSided;
        m_adapter.setCurPassType(2);
        EXPECT_TRUE(apply(twoSided));
        EXPECT_EQ(cache().getCullMode(), 0u);
        EXPECT_TRUE(m_adapter.GFXAdapter::setGfxMatDefault(m_context));
    }

    TEST_F(GFXAdapterMaterialTest, StencilTestedMaterialsTakeOverlapReferencesThatWrapAfterFifteen)
    {
        GFX_MATERIAL material;
        material.setStencilTest(true);
        m_adapter.setCurPassType(2);
        m_adapter.resetStencilOverlapRef();
        std::vector<uint32_t> refs;
        for (int i = 0; i < 16; ++i)
        {
            ASSERT_TRUE(apply(material));
            refs.push_back(cache().getStencilRef());
        }
        for (uint32_t i = 0; i < 15; ++i)
            EXPECT_EQ(refs[i], i + 1);
        EXPECT_EQ(refs[15], 1u);
        EXPECT_TRUE(cache().getStencilTest());
        EXPECT_EQ(cache().getStencilFunc(), 0x205u);
        EXPECT_EQ(cache().getStencilZPass(), 3u);
        EXPECT_EQ(cache().getStencilZFail(), 1u);
        EXPECT_EQ(cache().getStencilPreMask(), 0x0Fu);

        // The Z pre-pass sets no stencil and leaves the reference where it was.
        m_adapter.setCurPassType(0);
        const uint8_t before = m_adapter.getStencilOverlapRef();
        ASSERT_TRUE(apply(material));
        EXPECT_EQ(m_adapter.getStencilOverlapRef(), before);
        EXPECT_EQ(cache().getStateChange() & DrawCallStateCache::kGroupStencil, 0u);
    }

    TEST_F(GFXAdapterMaterialTest, ModifiersAndHiddenMasksWriteTheirStates)
    {
        GFX_MATERIAL write;
        write.setMatModifier(GFX_MATERIAL::GFX_MATERIAL_MODIFIER_STENCIL_WRITE);
        m_adapter.setCurPassType(2);
        ASSERT_TRUE(apply(write));
        EXPECT_EQ(cache().getStencilFunc(), 0x207u);
        EXPECT_EQ(cache().getStencilFail(), 3u);
        EXPECT_EQ(cache().getStencilRef(), 0x10u);
        EXPECT_EQ(cache().getColorMask(), 0u);
        EXPECT_FALSE(cache().getDepthTest());
        EXPECT_FALSE(cache().getDepthWrite());

        // A hidden mask in the Z pre-pass writes depth everywhere, without colour.
        GFXMaterialShader_Template shader;
        shader.setMatType(GFX_MATERIAL::GFX_MATERIAL_HIDDEN_MASK);
        GFX_MATERIAL hidden;
        hidden.setShaderTemplate(&shader);
        hidden.getMatParams().setfParamsAt(0, 0.25f);
        hidden.setAlphaTestOverride(1);
        m_context = DrawCallContext(nullptr);
        m_adapter.setCurPassType(0);
        ASSERT_TRUE(apply(hidden));
        EXPECT_EQ(cache().getDepthFunc(), 0x207u);
        EXPECT_TRUE(cache().getDepthWrite());
        EXPECT_EQ(cache().getColorMask() & DrawCallStateCache::kColorBits, 0);
        EXPECT_FALSE(cache().getAlphaTest());
        EXPECT_EQ(m_adapter.getZInjectOffset(), 0.25f);

        GFX_MATERIAL plain;
        m_adapter.setCurPassType(2);
        ASSERT_TRUE(apply(plain));
        EXPECT_EQ(m_adapter.getZInjectOffset(), 0.0f);
    }

    TEST_F(GFXAdapterMaterialTest, RefractionTurnsLaterDrawsToSeparateAlphaTwo)
    {
        GFX_MATERIAL refraction;
        refraction.setMatType(GFX_MATERIAL::GFX_MATERIAL_REFRACTION);
        refraction.getMatParams().setfParamsAt(0, 0.5f);
        refraction.getMatParams().setfParamsAt(1, 2.0f);
        m_adapter.forceScreenSize(510, 100);
        m_adapter.setCurPassType(6);
        m_adapter.setRefractionSeen(false);
        ASSERT_TRUE(apply(refraction));
        EXPECT_EQ(m_adapter.getCurMatType(), 1u);
        EXPECT_EQ(cache().getSeparateAlphaBlend(), 1u);
        EXPECT_TRUE(m_adapter.isRefractionSeen());
        EXPECT_FLOAT_EQ(m_adapter.getRefractionParams().y, 1.0f);

        GFX_MATERIAL later;
        later.setMatType(3);
        m_adapter.setCurPassType(2);
        m_context = DrawCallContext(nullptr);
        ASSERT_TRUE(apply(later));
        EXPECT_EQ(m_adapter.getCurMatType(), 0u);
        EXPECT_EQ(cache().getSeparateAlphaBlend(), 2u);
        EXPECT_TRUE(cache().getAlphaWrite());
    }

    TEST_F(GFXAdapterMaterialTest, TextureSlotsGoToTheirStagesWithTheirFallBacks)
    {
        Texture main{Path("main.tga")};
        Texture alpha{Path("alpha.tga")};
        Texture blendB{Path("blend.tga")};
        Texture mask{Path("mask.tga")};
        GFXMaterialShader_Template shader;
        shader.setSeparateAlpha(true);
        shader.setTextureBlend(true);
        GFX_MATERIAL material;
        material.setShaderTemplate(&shader);
        material.setTexture(0, &main);
        material.setTexture(3, &alpha);
        material.setTexture(5, &blendB);
        material.setTexture(7, &mask);
        material.setLinearFiltering(false);
        m_adapter.setCurPassType(2);

        // Slot 0 not loaded: stage 0 untouched.
        ASSERT_TRUE(apply(material));
        EXPECT_EQ(m_adapter.m_stages.count(0), 0u);
        EXPECT_EQ(m_adapter.m_stages[4].texture, &alpha);
        EXPECT_TRUE(m_adapter.hasSeparateAlphaTexture());
        EXPECT_EQ(m_adapter.m_stages.count(2), 0u); // slot 4 empty
        EXPECT_EQ(m_adapter.m_stages[10].texture, &blendB);
        EXPECT_FALSE(m_adapter.hasBlendTexture());
        EXPECT_EQ(m_adapter.m_stages[5].texture, &mask);
        EXPECT_TRUE(m_adapter.isColorMaskMaterial());

        main.setPhysicallyLoaded(true);
        material.setTexture(5, nullptr);
        m_adapter.m_stages.clear();
        ASSERT_TRUE(apply(material));
        EXPECT_EQ(m_adapter.m_stages[0].texture, &main);
        EXPECT_FALSE(m_adapter.m_stages[0].linear);
        EXPECT_EQ(m_adapter.m_stages[10].texture, m_adapter.getBlackOpaqueTexture());
        main.setPhysicallyLoaded(false);
    }

    class GFXAdapterUVAnimTest : public GFXAdapterMaterialTest
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_singletons.setFrameTimeStep(0.5f);
        }
        /// One frame later; the material's animation 0 steps once.
        GFXAdapter::UVTransform step(GFX_MATERIAL& material)
        {
            m_singletons.incrementFrameCounter();
            GFXAdapter::UVTransform out;
            m_adapter.computeUVAnim(material.getUVAnim(0), out);
            return out;
        }
        Singletons m_singletons;
    };

    TEST_F(GFXAdapterUVAnimTest, ScrollStaysOnItsSpeedsSideAndPauseHoldsIt)
    {
        struct Case
        {
            float speed;
            float low;
            float high;
        };
        for (const Case& c : {Case{-3.0f, -8.0f, 0.0f}, Case{3.0f, 0.0f, 8.0f}})
        {
            GFX_MATERIAL material;
            GFX_UVANIM& anim = material.getUVAnim(0);
            anim.flags = GFX_UVANIM::kFlagScroll;
            anim.scrollSpeed = Vec2d(c.speed, c.speed);
            anim.lastFrame = m_singletons.getFrameCounter();
            for (int i = 0; i < 20; ++i)
            {
                step(material);
                EXPECT_GT(anim.scroll.x(), c.low - (c.speed > 0 ? 1e-6f : 0.0f)) << c.speed;
                EXPECT_LT(anim.scroll.x(), c.high + (c.speed < 0 ? 1e-6f : 0.0f)) << c.speed;
                if (c.speed < 0)
                    EXPECT_LE(anim.scroll.x(), 0.0f);
                else
                    EXPECT_GE(anim.scroll.x(), 0.0f);
            }
        }

        GFX_MATERIAL material;
        GFX_UVANIM& anim = material.getUVAnim(0);
        anim.flags = GFX_UVANIM::kFlagScroll | GFX_UVANIM::kFlagRotate;
        anim.scrollSpeed = Vec2d(1.0f, 0.0f);
        anim.rotationSpeed = 1.0f;
        anim.lastFrame = m_singletons.getFrameCounter();
        step(material);
        EXPECT_FLOAT_EQ(anim.scroll.x(), 0.5f);
        EXPECT_FLOAT_EQ(anim.rotation, 0.5f);

        m_adapter.setPause(true);
        step(material);
        step(material);
        EXPECT_FLOAT_EQ(anim.scroll.x(), 0.5f);
        EXPECT_FLOAT_EQ(anim.rotation, 0.5f);
        EXPECT_EQ(anim.lastFrame, m_singletons.getFrameCounter());
        m_adapter.setPause(false);
        step(material); // one frame's worth, not three
        EXPECT_FLOAT_EQ(anim.scroll.x(), 1.0f);

        // A second application in the same frame does not step again.
        GFXAdapter::UVTransform same;
        m_adapter.computeUVAnim(anim, same);
        EXPECT_FLOAT_EQ(anim.scroll.x(), 1.0f);
        // Translation (offset + scroll) x tiling, y flipped; the shader scale passes through.
        anim.flags = GFX_UVANIM::kFlagFrozen;
        anim.rotation = 0.0f;
        anim.offset = Vec2d(0.25f, 0.5f);
        anim.shaderScale = Vec2d(2.0f, 3.0f);
        m_adapter.computeUVAnim(anim, same);
        EXPECT_FLOAT_EQ(same.m_transform.getPos().x(), 1.25f);
        EXPECT_FLOAT_EQ(same.m_transform.getPos().y(), -0.5f);
        EXPECT_EQ(same.m_shaderScale, Vec2d(2.0f, 3.0f));

        // Applied as a material, the transform lands in vertex registers c4-c5.
        m_adapter.setCurPassType(2);
        ASSERT_TRUE(apply(material));
        EXPECT_FLOAT_EQ(m_adapter.m_vertexRegs[4 * 4 + 4], 1.25f);
        EXPECT_FLOAT_EQ(m_adapter.m_vertexRegs[5 * 4 + 2], 2.0f);
        EXPECT_FLOAT_EQ(m_adapter.m_vertexRegs[5 * 4 + 3], 3.0f);
    }
}
