#include "render/GFXMaterialShader_Template.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/template/TemplateDatabase.h"
#include "files/path/Path.h"
#include "render/GFXMaterialShaderManager.h"

#include "TemplateFileStage.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::material_shader_template_test
{
    // The binary serializer without its binary property: the field filter then lets a template
    // load see the fields that only source data carries.
    class PlainSerializer : public CSerializerObjectBinary
    {
    public:
        PlainSerializer() { m_properties &= ~kPropBinary; }
    };

    std::vector<unsigned char> bytesOf(const ArchiveMemory& archive)
    {
        return std::vector<unsigned char>(archive.getData(), archive.getData() + archive.getSize());
    }

    TEST(GFXMaterialShader_TemplateTest, RenderInReflectionFollowsRegularRenderOnlyForMinusOne)
    {
        struct Case
        {
            bool regular;
            int32_t mode;
            bool expected;
        };
        const Case cases[] = {
            {true, -1, true}, {false, -1, false}, {false, 1, true}, {true, 1, true},
            {true, 0, false}, {true, 2, false},   {false, 0, false},
        };
        for (const Case& c : cases)
        {
            GFXMaterialShader_Template shader;
            shader.setRegularRender(c.regular);
            shader.setRenderInReflectionMode(c.mode);
            EXPECT_EQ(shader.getRenderInReflection(), c.expected) << "regular " << c.regular << " mode " << c.mode;
        }
        // The default template keeps the documented defaults.
        EXPECT_TRUE(s_defaultMaterialShader.getRenderInReflection());
        EXPECT_EQ(s_defaultMaterialShader.getBlendMode(), 2u);
        EXPECT_EQ(s_defaultMaterialShader.getAlphaRef(), 128u);
        EXPECT_FALSE(s_defaultMaterialShader.getAlphaTest());
    }

    TEST(GFXMaterialShader_TemplateTest, ParameterGroupsReadTheSecondBlockOnlyUnderTemplateLoading)
    {
        // Nine base values, ten values of the second block, then a sentinel that must be the
        // next value read.
        ArchiveMemory written(false);
        {
            CSerializerObjectBinary s;
            s.Init(&written, false);
            const float base[] = {1, 2, 3, 4};
            for (float f : base)
                s.serializeF32(nullptr, const_cast<float&>(f));
            int32_t i0 = 5;
            s.serializeI32(nullptr, i0);
            for (float v : {6.0f, 7.0f, 8.0f, 9.0f})
                s.serializeF32(nullptr, v);
            for (float f : {11.0f, 12.0f, 13.0f, 14.0f})
                s.serializeF32(nullptr, f);
            int32_t i1 = 15;
            s.serializeI32(nullptr, i1);
            for (float f : {16.0f, 17.0f, 18.0f, 19.0f})
                s.serializeF32(nullptr, f);
            int32_t i2 = 20;
            s.serializeI32(nullptr, i2);
            uint32_t sentinel = 0xC0FFEEu;
            s.serializeU32(nullptr, sentinel);
        }
        const std::vector<unsigned char> bytes = bytesOf(written);

        struct Case
        {
            const char* what;
            bool binaryProperty;
            float f[4];
            int32_t i0;
        };
        const Case cases[] = {
            {"template load", false, {17, 18, 19, 14}, 20},
            {"binary property: nine values only", true, {1, 2, 3, 4}, 5},
        };
        for (const Case& c : cases)
        {
            ArchiveMemory reading(bytes.data(), static_cast<unsigned int>(bytes.size()));
            PlainSerializer plain;
            CSerializerObjectBinary binary;
            CSerializerObject& s = c.binaryProperty ? static_cast<CSerializerObject&>(binary) : plain;
            (c.binaryProperty ? binary : static_cast<CSerializerObjectBinary&>(plain)).Init(&reading, false);
            GFX_MaterialParams params;
            params.Serialize(&s, CSerializerObject::kFlagLoad);
            for (uint32_t k = 0; k < 4; ++k)
                EXPECT_EQ(params.getfParamsAt(k), c.f[k]) << c.what << " float " << k;
            EXPECT_EQ(params.getiParamsAt(0), c.i0) << c.what;
            EXPECT_EQ(params.getvParamsAt(0), GFX_Vector4(6, 7, 8, 9)) << c.what;
            EXPECT_EQ(params.getiParamsAt(1), 0) << c.what;
            if (!c.binaryProperty)
            {
                uint32_t sentinel = 0;
                s.serializeU32(nullptr, sentinel);
                EXPECT_EQ(sentinel, 0xC0FFEEu) << c.what;
            }
            EXPECT_FALSE(s.hasError()) << c.what;
        }
    }

    TEST(GFXMaterialShader_TemplateTest, SerializableParamKeepsTheSecondOfItsTwoFloats)
    {
        ArchiveMemory written(false);
        {
            CSerializerObjectBinary s;
            s.Init(&written, false);
            float first = 0.25f;
            float second = 0.75f;
            s.serializeF32(nullptr, first);
            s.serializeF32(nullptr, second);
        }
        const std::vector<unsigned char> bytes = bytesOf(written);
        ArchiveMemory reading(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CSerializerObjectBinary s;
        s.Init(&reading, false);
        GFXMaterialSerializableParam param;
        param.setiParamsAt(0, 9);
        param.Serialize(&s, CSerializerObject::kFlagLoad);
        EXPECT_EQ(param.getfParamsAt(0), 0.75f);
        EXPECT_EQ(param.getiParamsAt(0), 9); // never stored
        EXPECT_FALSE(s.hasError());
    }

    GFXMaterialShader_Template* makeShader()
    {
        auto* shader = new GFXMaterialShader_Template;
        shader->setBlendMode(7);
        shader->setMatType(11);
        shader->setRegularRender(false);
        shader->setFrontLightRender(true);
        shader->setBackLightRender(true);
        shader->setRenderInReflectionMode(1);
        shader->setAlphaTest(true);
        shader->setAlphaRef(33);
        shader->setSeparateAlpha(true);
        shader->setTextureBlend(true);
        shader->setReserved(77, 1, true);
        shader->getMatParams().setfParamsAt(0, 0.5f);
        shader->getMatParams().setfParamsAt(3, 3.5f);
        shader->getMatParams().setiParamsAt(0, 4);
        shader->getMatParams().setvParamsAt(0, GFX_Vector4(1, 2, 3, 4));
        GFXMatAnimImpostor impostor;
        impostor.floatParams[4] = 2.5f;
        impostor.intParams[2] = -3;
        impostor.color = ColorInteger(0x11223344u);
        impostor.bounds = AABB(Vec2d(-1.0f, -2.0f), Vec2d(3.0f, 4.0f));
        impostor.extraParam = 9.0f;
        shader->getImpostors().push_back(impostor);
        return shader;
    }

    void expectSameAsMade(const GFXMaterialShader_Template& t)
    {
        EXPECT_EQ(t.getBlendMode(), 7u);
        EXPECT_EQ(t.getMatType(), 11u);
        EXPECT_FALSE(t.getRegularRender());
        EXPECT_TRUE(t.getFrontLightRender());
        EXPECT_TRUE(t.getBackLightRender());
        EXPECT_TRUE(t.getRenderInReflection());
        EXPECT_TRUE(t.getAlphaTest());
        EXPECT_EQ(t.getAlphaRef(), 33u);
        EXPECT_TRUE(t.useSeparateAlpha());
        EXPECT_TRUE(t.useTextureBlend());
        EXPECT_EQ(t.getReservedValue(), 77u);
        EXPECT_EQ(t.getReservedMode(), 1);
        EXPECT_TRUE(t.getReservedFlag());
        EXPECT_EQ(t.getMatParams().getfParamsAt(0), 0.5f);
        EXPECT_EQ(t.getMatParams().getfParamsAt(3), 3.5f);
        EXPECT_EQ(t.getMatParams().getiParamsAt(0), 4);
        EXPECT_EQ(t.getMatParams().getvParamsAt(0), GFX_Vector4(1, 2, 3, 4));
        auto& impostors = const_cast<GFXMaterialShader_Template&>(t).getImpostors();
        ASSERT_EQ(impostors.size(), 1u);
        EXPECT_EQ(impostors[0].floatParams[4], 2.5f);
        EXPECT_EQ(impostors[0].intParams[2], -3);
        EXPECT_EQ(impostors[0].color.getAsU32(), 0x11223344u);
        EXPECT_EQ(impostors[0].bounds.getMax(), Vec2d(3.0f, 4.0f));
        EXPECT_EQ(impostors[0].extraParam, 9.0f);
    }

    class MaterialShaderManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (!m_stage.install())
                GTEST_SKIP() << "another Singletons record exists";
        }
        void TearDown() override { m_stage.uninstall(); }

        static std::vector<unsigned char> shaderFileBytes()
        {
            GFXMaterialShader_Template* shader = makeShader();
            const std::vector<unsigned char> bytes = TYG::Test::templateFileBytes(*shader);
            EXPECT_FALSE(bytes.empty());
            delete shader;
            return bytes;
        }

        TYG::Test::TemplateFileStage m_stage;
    };

    TEST_F(MaterialShaderManagerTest, TemplatesRoundTripAndAreCountedPerRequest)
    {
        GFXMaterialShaderManager& manager = GFXMaterialShaderManager::getInstance();
        EXPECT_EQ(&manager, &GFXMaterialShaderManager::getInstance());
        m_stage.putFile("shaders/water.msh", shaderFileBytes());

        const GFXMaterialShader_Template* first = manager.requestShader(Path("shaders/water.msh"));
        const GFXMaterialShader_Template* second = manager.requestShader(Path("shaders/water.msh"));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second);
        EXPECT_EQ(first->getReferenceCount(), 2u);
        expectSameAsMade(*first);

        EXPECT_EQ(manager.releaseShader(first), first);
        EXPECT_EQ(first->getReferenceCount(), 1u);
        manager.releaseShader(second);
        EXPECT_EQ(m_stage.database().getPendingReleaseCount(), 1u); // parked, not leaked

        // Empty, missing and wrong-class paths give null; the default and null release as no-ops.
        EXPECT_EQ(manager.requestShader(Path()), nullptr);
        EXPECT_EQ(manager.requestShader(Path("shaders/missing.msh")), nullptr);
        const uint32_t before = m_stage.database().getTemplateCount();
        EXPECT_EQ(manager.releaseShader(&s_defaultMaterialShader), &s_defaultMaterialShader);
        EXPECT_EQ(manager.releaseShader(nullptr), nullptr);
        EXPECT_EQ(m_stage.database().getTemplateCount(), before);
    }

    TEST_F(MaterialShaderManagerTest, TruncatedTemplateFileGivesNull)
    {
        std::vector<unsigned char> bytes = shaderFileBytes();
        ASSERT_GT(bytes.size(), 12u);
        bytes.resize(bytes.size() / 2);
        m_stage.putFile("shaders/half.msh", bytes);
        EXPECT_EQ(GFXMaterialShaderManager::getInstance().requestShader(Path("shaders/half.msh")), nullptr);
    }
}

namespace TYG::test::material_shader_template_test
{
    TEST_F(MaterialShaderManagerTest, LoadInPlaceModeGivesADefaultTemplate)
    {
        m_stage.database().setModeBits(TemplateDatabase::kModeLoadInPlace);
        const GFXMaterialShader_Template* shader =
            GFXMaterialShaderManager::getInstance().requestShader(Path("shaders/inplace.msh"));
        ASSERT_NE(shader, nullptr);
        EXPECT_EQ(shader->getBlendMode(), 2u);
        EXPECT_EQ(shader->getAlphaRef(), 128u);
        EXPECT_TRUE(shader->getRenderInReflection());
        GFXMaterialShaderManager::getInstance().releaseShader(shader);
    }
}
