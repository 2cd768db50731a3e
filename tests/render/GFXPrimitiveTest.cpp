#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "files/path/Path.h"
#include "render/GFXMaterial.h"
#include "render/GFXMaterialShader_Template.h"
#include "render/GFXPrimitive.h"
#include "render/NormalLightingParam.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::GFXPrimitiveTest
{
    class Prim : public GFXPrimitive
    {
    public:
        Prim() : GFXPrimitive(0) {}
        void directDraw(RenderPassContext&, GFXAdapter*, float, float, float) override {}
    };

    TEST(GFXPrimitiveTest, PassFilterModesChangeOnlyTheZPrepassBit)
    {
        struct Case
        {
            uint32_t mode;
            uint32_t before;
            uint32_t after;
        };
        const Case cases[] = {
            {0, 0x53F, 0x53F}, {1, 0x53E, 0x53F}, {2, 0x53F, 0x53E}, {3, 0x53F, 0x1}, {3, 0x0, 0x1}, {4, 0x53E, 0x53E},
        };
        for (const Case& c : cases)
        {
            Prim prim;
            EXPECT_EQ(prim.getPassFilterFlag(), GFXPrimitive::kDefaultPassFilterFlag);
            prim.cleanPassFilterFlag();
            prim.addPassFilterFlag(c.before);
            prim.applyPassFilterMode(c.mode);
            EXPECT_EQ(prim.getPassFilterFlag(), c.after) << "mode " << c.mode;
        }

        // A new parameter block applies its occlusion mode at once.
        Prim prim;
        GFXPrimitiveParam param;
        param.m_occlusionMode = GFXPrimitiveParam::OCCLUSION_REMOVE_ZPREPASS;
        prim.setCommonParam(param);
        EXPECT_EQ(prim.getPassFilterFlag(), 0x53Eu);
        EXPECT_EQ(prim.getCommonParam(), param);
    }

    TEST(GFXPrimitiveTest, MaterialsAskForTheirPassesInOrder)
    {
        Texture opaque{Path()};
        opaque.setOpaqueRatio(0.9f);
        Texture borderline{Path()};
        borderline.setOpaqueRatio(0.2f);

        // The switches come from the shader template, the pass-specific types from the
        // material type; the template starts with render-in-reflection off.
        struct Case
        {
            const char* what;
            void (*setUp)(GFXMaterialShader_Template&);
            Texture* texture;
            uint32_t occlusionMode;
            uint32_t flags;
        };
        const Case cases[] = {
            {"regular, no texture", [](GFXMaterialShader_Template&) {}, nullptr, 0, 0x526},
            {"regular, opaque texture", [](GFXMaterialShader_Template&) {}, &opaque, 0, 0x527},
            {"regular, opaque ratio exactly 0.2", [](GFXMaterialShader_Template&) {}, &borderline, 0, 0x526},
            {"occlusion mode 1 instead of the texture", [](GFXMaterialShader_Template&) {}, nullptr, 1, 0x527},
            {"occlusion mode 2 wins over an opaque texture", [](GFXMaterialShader_Template&) {}, &opaque, 2, 0x526},
            {"occlusion mode 3 keeps only the Z pre-pass, later steps add",
             [](GFXMaterialShader_Template& t) { t.setRenderInReflectionMode(1); }, &opaque, 3, 0x101},
            {"not regular", [](GFXMaterialShader_Template& t) { t.setRegularRender(false); }, &opaque, 0, 0x0},
            {"lights and refraction",
             [](GFXMaterialShader_Template& t) {
                 t.setRegularRender(false);
                 t.setFrontLightRender(true);
                 t.setBackLightRender(true);
                 t.setMatType(GFX_MATERIAL::GFX_MATERIAL_REFRACTION);
             },
             nullptr, 0, 0x58},
            {"reflection",
             [](GFXMaterialShader_Template& t) { t.setRegularRender(false), t.setMatType(GFX_MATERIAL::GFX_MATERIAL_REFLECTION); },
             nullptr, 0, 0x86},
            {"fluid type", [](GFXMaterialShader_Template& t) { t.setRegularRender(false), t.setMatType(GFX_MATERIAL::GFX_MATERIAL_FLUID); },
             nullptr, 0, 0x4},
            {"fluid particles replace the regular passes",
             [](GFXMaterialShader_Template& t) {
                 t.setMatType(GFX_MATERIAL::GFX_MATERIAL_FLUID_PARTICULE), t.setRenderInReflectionMode(1);
             },
             &opaque, 0, 0x200},
            {"hidden mask replaces everything",
             [](GFXMaterialShader_Template& t) { t.setFrontLightRender(true), t.setMatType(GFX_MATERIAL::GFX_MATERIAL_HIDDEN_MASK); },
             nullptr, 0, 0x87},
            {"mask keeps what came before",
             [](GFXMaterialShader_Template& t) { t.setMatType(GFX_MATERIAL::GFX_MATERIAL_MASK); }, &opaque, 0, 0xD27},
        };
        for (const Case& c : cases)
        {
            GFXMaterialShader_Template shader;
            shader.setRenderInReflectionMode(0);
            c.setUp(shader);
            GFX_MATERIAL material;
            material.setShaderTemplate(&shader);
            material.setTexture(0, c.texture);
            Prim prim;
            prim.cleanPassFilterFlag();
            prim.addPassFilterFlagsFromMaterial(material, c.occlusionMode);
            EXPECT_EQ(prim.getPassFilterFlag(), c.flags) << c.what;
        }

        // setPassFilterFlag starts from nothing; addPassFilterFlag keeps what is there. Both
        // take the parameters' occlusion mode.
        GFXMaterialShader_Template shader;
        shader.setRenderInReflectionMode(0);
        GFX_MATERIAL material;
        material.setShaderTemplate(&shader);
        material.setTexture(0, &opaque);
        Prim prim;
        GFXPrimitiveParam param;
        param.m_occlusionMode = GFXPrimitiveParam::OCCLUSION_REMOVE_ZPREPASS;
        prim.setCommonParam(param);
        prim.addPassFilterFlag(0x10000);
        prim.setPassFilterFlag(material);
        EXPECT_EQ(prim.getPassFilterFlag(), 0x526u);
        prim.addPassFilterFlag(0x10000);
        prim.addPassFilterFlag(material);
        EXPECT_EQ(prim.getPassFilterFlag(), 0x10526u);
    }

    NormalLightingParam makeLighting()
    {
        NormalLightingParam lighting;
        lighting.m_param0 = 0.5f;
        lighting.m_vector = Vec3d(1.0f, 2.0f, 3.0f);
        lighting.m_flag = true;
        lighting.m_color = Color(0.5f, 0.25f, 0.75f, 1.0f);
        lighting.m_param4 = 12.0f;
        return lighting;
    }

    // A block with every serialized field away from its default.
    GFXPrimitiveParam makeParam(bool withLighting)
    {
        GFXPrimitiveParam param;
        param.m_colorFactor = Color(0.5f, 1.0f, 0.0f, 0.25f);
        param.m_fogColor = Color(1.0f, 0.25f, 0.75f, 0.25f);
        param.m_frontLightBrightness = 0.5f;
        param.m_frontLightContrast = 2.0f;
        param.m_brightness2 = -0.25f;
        param.m_contrast2 = 3.0f;
        param.m_fogFactor = 0.75f;
        param.m_noFog = true;
        param.m_useGlobalColors = false;
        param.m_useRenderInReflection = false;
        param.m_zInject = true;
        if (withLighting)
        {
            const NormalLightingParam lighting = makeLighting();
            param.setLightingParam(&lighting);
        }
        param.m_outlineColor = Color(0.5f, 0.0f, 1.0f, 0.0f);
        param.m_outlineWidth = 2.0f;
        param.m_outlineGlow = 0.5f;
        param.m_viewportVisibility = 0x5;
        param.m_occlusionMode = GFXPrimitiveParam::OCCLUSION_ZPREPASS_ONLY;
        param.m_maskInfo = GFXPrimitiveParam::MASK_AND_REGULAR;
        param.m_maskColors[0] = Color(1.0f, 1.0f, 0.0f, 0.0f);
        param.m_maskColors[1] = Color(1.0f, 0.0f, 1.0f, 0.0f);
        param.m_maskColors[2] = Color(1.0f, 0.0f, 0.0f, 1.0f);
        param.m_saturation = 0.4f;
        return param;
    }

    TEST(GFXPrimitiveParamTest, DefaultsAndTheSharedBlocks)
    {
        const GFXPrimitiveParam& param = GFXPrimitiveParam::getDefault();
        EXPECT_EQ(param.m_colorFactor, Color(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(param.m_fogColor, Color(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(param.m_outlineColor, Color(0.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(param.m_frontLightContrast, 1.0f);
        EXPECT_EQ(param.m_fogFactor, 1.0f);
        EXPECT_EQ(param.m_viewportVisibility, 0xFFFFu);
        EXPECT_TRUE(param.m_useRenderInReflection);
        EXPECT_TRUE(param.m_useGlobalColors);
        EXPECT_FALSE(param.m_noFog);
        EXPECT_EQ(param.getLightingParam(), nullptr);
        for (uint32_t i = 0; i < GFXPrimitiveParam::kMaskColorCount; ++i)
            EXPECT_EQ(param.getColorForMask(i), Color(1.0f, 1.0f, 1.0f, 1.0f));

        GFXPrimitiveParam noFog = GFXPrimitiveParam::getDefault();
        EXPECT_NE(noFog, GFXPrimitiveParam::getDefaultNoFog());
        noFog.m_noFog = true;
        EXPECT_EQ(noFog, GFXPrimitiveParam::getDefaultNoFog());
    }

    TEST(GFXPrimitiveParamTest, CopiesOwnTheirLightingBlock)
    {
        GFXPrimitiveParam source = makeParam(true);
        {
            GFXPrimitiveParam copy(source);
            ASSERT_NE(copy.getLightingParam(), nullptr);
            EXPECT_NE(copy.getLightingParam(), source.getLightingParam());
            EXPECT_EQ(copy, source);
        }
        // The copy's block died with it; the source's is intact.
        ASSERT_NE(source.getLightingParam(), nullptr);
        EXPECT_EQ(*source.getLightingParam(), makeLighting());

        // Assignment reuses, frees or makes the target's block as the source has one or not.
        GFXPrimitiveParam target = makeParam(true);
        const NormalLightingParam* kept = target.getLightingParam();
        NormalLightingParam other = makeLighting();
        other.m_param2 = 9.0f;
        source.setLightingParam(&other);
        target = source;
        EXPECT_EQ(target.getLightingParam(), kept);
        EXPECT_EQ(*target.getLightingParam(), other);
        target = GFXPrimitiveParam::getDefault();
        EXPECT_EQ(target.getLightingParam(), nullptr);
        target = source;
        EXPECT_EQ(target, source);
    }

    TEST(GFXPrimitiveParamTest, ComparesColourFactorsPackedAndEverythingElseExactly)
    {
        const GFXPrimitiveParam base = makeParam(true);
        struct Case
        {
            const char* what;
            void (*change)(GFXPrimitiveParam&);
            bool equal;
        };
        const Case cases[] = {
            {"colour factor within one packed step", [](GFXPrimitiveParam& p) { p.m_colorFactor.r += 0.0001f; }, true},
            {"fog colour within one packed step", [](GFXPrimitiveParam& p) { p.m_fogColor.g += 0.0001f; }, true},
            {"colour factor a packed step apart", [](GFXPrimitiveParam& p) { p.m_colorFactor.r -= 0.1f; }, false},
            {"outline colour compared exactly", [](GFXPrimitiveParam& p) { p.m_outlineColor.b -= 0.0001f; }, false},
            {"mask colour compared exactly", [](GFXPrimitiveParam& p) { p.m_maskColors[2].a -= 0.0001f; }, false},
            {"second contrast", [](GFXPrimitiveParam& p) { p.m_contrast2 = 1.0f; }, false},
            {"visibility", [](GFXPrimitiveParam& p) { p.m_viewportVisibility = 0x4; }, false},
            {"mask info", [](GFXPrimitiveParam& p) { p.m_maskInfo = GFXPrimitiveParam::MASK_ONLY; }, false},
            {"bounding box", [](GFXPrimitiveParam& p) { p.m_boundingBox = AABB(Vec2d(0.0f, 0.0f), Vec2d(1.0f, 1.0f)); }, false},
            {"no lighting block", [](GFXPrimitiveParam& p) { p.setLightingParam(nullptr); }, false},
            {"lighting block differs",
             [](GFXPrimitiveParam& p) {
                 NormalLightingParam lighting = makeLighting();
                 lighting.m_param3 = 0.0f;
                 p.setLightingParam(&lighting);
             },
             false},
        };
        for (const Case& c : cases)
        {
            GFXPrimitiveParam changed = base;
            c.change(changed);
            EXPECT_EQ(changed == base, c.equal) << c.what;
            EXPECT_EQ(base == changed, c.equal) << c.what;
        }
    }

    std::vector<unsigned char> write(GFXPrimitiveParam& param, uint32_t* memCount = nullptr)
    {
        ArchiveMemory archive(false);
        CSerializerObjectBinary writer;
        writer.Init(&archive, false);
        param.Serialize(&writer, CSerializerObject::kFlagSave);
        if (memCount != nullptr)
            *memCount = writer.getMemCount();
        return std::vector<unsigned char>(archive.getData(), archive.getData() + archive.getSize());
    }

    bool read(const std::vector<unsigned char>& bytes, GFXPrimitiveParam& param)
    {
        ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CSerializerObjectBinary reader;
        reader.Init(&archive, false);
        param.Serialize(&reader, CSerializerObject::kFlagLoad);
        return !reader.hasError() && archive.getRemaining() == 0;
    }

    TEST(GFXPrimitiveParamTest, ReadWriteReadGivesTheSameBytesAndTheSameBlock)
    {
        for (const bool withLighting : {false, true})
        {
            GFXPrimitiveParam source = makeParam(withLighting);
            uint32_t memCount = 0;
            const std::vector<unsigned char> bytes = write(source, &memCount);
            // What a load-in-place block needs: the block, then its lighting block.
            EXPECT_EQ(memCount, withLighting ? 176u + 52u : 176u);

            GFXPrimitiveParam first;
            ASSERT_TRUE(read(bytes, first)) << withLighting;
            // The box is not serialized; the rest comes back whole.
            EXPECT_EQ(first, source) << withLighting;
            EXPECT_EQ(write(first), bytes) << withLighting;
            GFXPrimitiveParam second = makeParam(!withLighting);
            ASSERT_TRUE(read(bytes, second)) << withLighting;
            EXPECT_EQ(second, source) << withLighting;
        }
        // Reading a block without a lighting block frees the one that was there.
        GFXPrimitiveParam none = makeParam(false);
        GFXPrimitiveParam target = makeParam(true);
        ASSERT_TRUE(read(write(none), target));
        EXPECT_EQ(target.getLightingParam(), nullptr);
    }
}
