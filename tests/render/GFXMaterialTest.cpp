#include "render/GFXMaterial.h"

#include "core/memory/MemoryId.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"
#include "render/GFXMaterialSerializable.h"
#include "render/GFXMaterialShader_Template.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TYG::test::material_test
{
    Resource* createTexture(const Path& path, uint32_t type)
    {
        return type == ResourceType_Texture ? new (MemoryId::ID_RESOURCES) Texture(path) : nullptr;
    }

    // A resource manager whose textures are plain texture records: slot users are counted on
    // real resources.
    class GFXMaterialTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (ResourceManager::getptr() != nullptr)
                GTEST_SKIP() << "another resource manager exists";
            m_manager = std::make_unique<ResourceManager>();
            m_manager->setCreateHook(&createTexture);
        }
        void TearDown() override { m_manager.reset(); }

        /// A texture resource with one logic user held by the fixture.
        Texture* texture(const char* path)
        {
            const ResourceID id = m_manager->newResource(ResourceType_Texture, Path(path));
            m_held.push_back(id);
            return static_cast<Texture*>(id.getResource());
        }
        ~GFXMaterialTest() override
        {
            if (m_manager != nullptr)
                for (const ResourceID& id : m_held)
                    m_manager->releaseLogicClient(id);
        }

        std::unique_ptr<ResourceManager> m_manager;
        std::vector<ResourceID> m_held;
    };

    TEST(GFXMaterialDefaultsTest, NewMaterialAnswersTheDefaultTemplateAndOverridesWin)
    {
        GFX_MATERIAL material;
        EXPECT_EQ(material.getShaderTemplate(), &s_defaultMaterialShader);
        EXPECT_FALSE(material.getAlphaTest());
        EXPECT_EQ(material.getAlphaRef(), 128u);
        EXPECT_TRUE(material.getIsTwoSided());
        EXPECT_TRUE(material.useLinearFiltering());
        EXPECT_EQ(material.getBlendMode(), 2u);
        EXPECT_EQ(material.getMatType(), 0u);
        EXPECT_FALSE(material.hasValidResource());

        GFXMaterialShader_Template shader;
        shader.setAlphaTest(true);
        shader.setAlphaRef(40);
        shader.setBlendMode(7);
        shader.setMatType(GFX_MATERIAL::GFX_MATERIAL_REFLECTION);
        shader.getMatParams().setfParamsAt(2, 1.5f);
        material.setShaderTemplate(&shader);
        EXPECT_EQ(material.getBlendMode(), 7u);
        EXPECT_TRUE(material.getReflectionRender());
        EXPECT_EQ(material.getMatParams().getfParamsAt(2), 1.5f);
        EXPECT_TRUE(material.getAlphaTest());
        EXPECT_EQ(material.getAlphaRef(), 40u);

        struct Case
        {
            int32_t testOverride;
            int32_t refOverride;
            bool test;
            uint32_t ref;
        };
        const Case cases[] = {{-1, -1, true, 40}, {0, 200, false, 200}, {5, -1, true, 40}, {1, 0, true, 0}};
        for (const Case& c : cases)
        {
            material.setAlphaTestOverride(c.testOverride);
            material.setAlphaRefOverride(c.refOverride);
            EXPECT_EQ(material.getAlphaTest(), c.test) << c.testOverride;
            EXPECT_EQ(material.getAlphaRef(), c.ref) << c.refOverride;
        }

        // Null goes back to the default template and its values.
        material.setShaderTemplate(nullptr);
        EXPECT_EQ(material.getShaderTemplate(), &s_defaultMaterialShader);
        EXPECT_EQ(material.getBlendMode(), 2u);
        EXPECT_EQ(material.getMatParams().getfParamsAt(2), 0.0f);
    }

    TEST(GFXMaterialDefaultsTest, EqualityIgnoresModifierSidednessFilteringAndUVRuntimeState)
    {
        GFX_MATERIAL a;
        GFX_MATERIAL b;
        b.setIsTwoSided(false);
        b.setMatModifier(GFX_MATERIAL::GFX_MATERIAL_MODIFIER_STENCIL_CUT);
        b.setLinearFiltering(false);
        b.getUVAnim(0).scroll = Vec2d(1.0f, 2.0f);
        b.getUVAnim(0).lastFrame += 10;
        EXPECT_TRUE(a == b);

        struct Case
        {
            const char* what;
            void (*change)(GFX_MATERIAL&);
        };
        const Case cases[] = {
            {"blend mode", [](GFX_MATERIAL& m) { m.setBlendMode(5); }},
            {"material type", [](GFX_MATERIAL& m) { m.setMatType(3); }},
            {"stencil test", [](GFX_MATERIAL& m) { m.setStencilTest(true); }},
            {"alpha ref", [](GFX_MATERIAL& m) { m.setAlphaRefOverride(3); }},
            {"UV tiling", [](GFX_MATERIAL& m) { m.getUVAnim(1).tiling = Vec2d(2.0f, 1.0f); }},
            {"parameter", [](GFX_MATERIAL& m) { m.getMatParams().setiParamsAt(1, 1); }},
        };
        for (const Case& c : cases)
        {
            GFX_MATERIAL changed;
            c.change(changed);
            EXPECT_FALSE(a == changed) << c.what;
        }
    }

    TEST_F(GFXMaterialTest, TextureSlotsHoldOneUserEachAndIgnoreSubIdsOutOfRange)
    {
        Texture* wood = texture("wood.tga");
        Texture* stone = texture("stone.tga");
        {
            GFX_MATERIAL material;
            material.setTexture(8, wood);
            EXPECT_FALSE(material.hasValidResource());
            EXPECT_FALSE(material.getTextureResID(8).isValid());
            EXPECT_EQ(wood->getLogicClients(), 1u);

            material.setTexture(3, wood);
            EXPECT_TRUE(material.hasValidResource());
            EXPECT_EQ(material.getTexture(3), wood);
            EXPECT_EQ(wood->getLogicClients(), 2u);

            // Replacing the texture with itself keeps its user.
            material.setTexture(3, wood);
            EXPECT_EQ(wood->getLogicClients(), 2u);

            material.setTexture(3, stone);
            EXPECT_EQ(wood->getLogicClients(), 1u);
            EXPECT_EQ(stone->getLogicClients(), 2u);
            material.setTexture(3, nullptr);
            EXPECT_FALSE(material.getTextureResID(3).isValid());
            EXPECT_EQ(stone->getLogicClients(), 1u);

            material.setTexture(0, wood);
            material.getTextureSet().setTextureResID(7, ResourceID(stone));
            EXPECT_EQ(stone->getLogicClients(), 2u);
        }
        // Destruction gives every user back.
        EXPECT_EQ(wood->getLogicClients(), 1u);
        EXPECT_EQ(stone->getLogicClients(), 1u);
    }

    TEST_F(GFXMaterialTest, CopiesAndAssignmentsKeepTheirOwnUsers)
    {
        Texture* wood = texture("wood.tga");
        Texture* stone = texture("stone.tga");
        GFX_MATERIAL source;
        source.setTexture(0, wood);
        source.setTexture(5, stone);
        source.setLinearFiltering(false);
        source.getTextureSet().setExtraResourceID(ResourceID(wood));
        {
            GFX_MATERIAL copy(source);
            EXPECT_EQ(wood->getLogicClients(), 3u);
            EXPECT_EQ(stone->getLogicClients(), 3u);
            EXPECT_TRUE(copy == source);
            EXPECT_EQ(copy.getTextureSet().getExtraResourceID(), ResourceID(wood));
            EXPECT_TRUE(copy.useLinearFiltering()); // not copied

            GFX_MATERIAL assigned;
            assigned.setLinearFiltering(false);
            assigned.setTexture(2, wood);
            EXPECT_EQ(wood->getLogicClients(), 4u);
            assigned = source;
            EXPECT_EQ(wood->getLogicClients(), 4u); // the old slot 2 user went, slot 0's came
            EXPECT_EQ(stone->getLogicClients(), 4u);
            EXPECT_FALSE(assigned.getTextureResID(2).isValid());
            EXPECT_FALSE(assigned.useLinearFiltering()); // the target's own flag

            assigned = assigned;
            EXPECT_EQ(wood->getLogicClients(), 4u);
            EXPECT_TRUE(assigned == source);

            // A vector of materials copies and moves them as it grows.
            std::vector<GFX_MATERIAL> many(3, source);
            many.push_back(source);
            EXPECT_EQ(wood->getLogicClients(), 8u);
        }
        EXPECT_EQ(wood->getLogicClients(), 2u);
        EXPECT_EQ(stone->getLogicClients(), 2u);
    }

    TEST_F(GFXMaterialTest, AssigningOverTheLastUserOfASharedTextureKeepsIt)
    {
        // The target holds the only users of a texture that the source also names: the
        // source's users are taken before the target's go, so the texture never drops to 0.
        const ResourceID id = m_manager->newResource(ResourceType_Texture, Path("only.tga"));
        Texture* only = static_cast<Texture*>(id.getResource());
        GFX_MATERIAL target;
        target.setTexture(0, only);
        GFX_MATERIAL source(target);
        m_manager->releaseLogicClient(id);
        EXPECT_EQ(only->getLogicClients(), 2u);
        target = source;
        EXPECT_EQ(only->getLogicClients(), 2u);
        EXPECT_EQ(target.getTexture(0), only);
    }

    TEST_F(GFXMaterialTest, LoadingWithoutShaderOrContainerTakesTexturesAndTheDefaultTemplate)
    {
        GFXMaterialSerializable material;
        material.getTexturePathSet().setTexturePath(Path("a.tga"));
        material.getTexturePathSet().setTexturePath(4, Path("b.tga"));
        material.getTexturePathSet().setTexturePath(8, Path("never.tga"));
        material.getSerializableParam().setfParamsAt(0, 0.5f);
        material.setBlendMode(9);

        ResourceContainer container;
        for (ResourceContainer* c : {static_cast<ResourceContainer*>(nullptr), &container})
        {
            material.loadResources(c);
            EXPECT_EQ(material.getShaderTemplate(), &s_defaultMaterialShader);
            EXPECT_EQ(material.getBlendMode(), 2u);
            EXPECT_EQ(material.getMatType(), 0u);
            EXPECT_EQ(material.getTemplateMatParams().getfParamsAt(0), 0.5f);
            ASSERT_NE(material.getTexture(0), nullptr);
            ASSERT_NE(material.getTexture(4), nullptr);
            EXPECT_FALSE(material.getTextureResID(1).isValid());
            EXPECT_EQ(m_manager->getResource(Path("never.tga"), ResourceType_Texture), ResourceID());
            // The slot's user, plus the container's when there is one.
            EXPECT_EQ(material.getTexture(4)->getLogicClients(), c != nullptr ? 2u : 1u);

            Texture* kept = material.getTexture(0);
            GFX_MATERIAL copy(material);
            material.unloadResources(c);
            EXPECT_FALSE(material.hasValidResource());
            EXPECT_EQ(kept->getLogicClients(), 1u); // the copy's
        }
    }

    TEST(GFXMaterialSerializableTest, RoundTripKeepsPathsParameterSwitchesAndOverrides)
    {
        GFXMaterialSerializable written;
        written.getTexturePathSet().setTexturePath(Path("main.tga"));
        written.getTexturePathSet().setTexturePath(8, Path("extra.tga"));
        written.setShaderPath(Path("shaders/glass.msh"));
        written.getSerializableParam().setfParamsAt(0, 0.125f);
        written.setStencilTest(true);
        written.setIsTwoSided(false);
        written.setAlphaRefOverride(60);

        ArchiveMemory archive(false);
        {
            CSerializerObjectBinary s;
            s.Init(&archive, false);
            written.Serialize(&s, CSerializerObject::kFlagSave);
            ASSERT_FALSE(s.hasError());
        }
        const std::vector<unsigned char> bytes(archive.getData(), archive.getData() + archive.getSize());

        ArchiveMemory reading(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CSerializerObjectBinary s;
        s.Init(&reading, false);
        GFXMaterialSerializable read;
        read.setAlphaTestOverride(1);
        read.Serialize(&s, CSerializerObject::kFlagLoad);
        EXPECT_FALSE(s.hasError());
        EXPECT_EQ(read.getTexturePathSet().getTexturePath(0), Path("main.tga"));
        EXPECT_EQ(read.getTexturePathSet().getTexturePath(8), Path("extra.tga"));
        EXPECT_EQ(read.getShaderPath(), Path("shaders/glass.msh"));
        EXPECT_EQ(read.getSerializableParam().getfParamsAt(0), 0.125f);
        EXPECT_TRUE(read.getStencilTest());
        EXPECT_FALSE(read.getSkipDepthTest());
        EXPECT_FALSE(read.getIsTwoSided());
        EXPECT_FALSE(read.getAlphaTest()); // -1 read back: the default template's answer
        EXPECT_EQ(read.getAlphaRef(), 60u);

        // A stream cut short fails through the serializer and leaves no texture taken.
        ArchiveMemory cut(bytes.data(), static_cast<unsigned int>(bytes.size() / 2));
        CSerializerObjectBinary cutReader;
        cutReader.Init(&cut, false);
        GFXMaterialSerializable partial;
        partial.Serialize(&cutReader, CSerializerObject::kFlagLoad);
        EXPECT_TRUE(cutReader.hasError());
        EXPECT_FALSE(partial.hasValidResource());
    }
}
