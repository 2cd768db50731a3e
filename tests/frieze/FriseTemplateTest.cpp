#include "frieze/Frise.h"

#include "core/object/ObjectRef.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"
#include "frieze/config/FriseConfig.h"
#include "physics/GameMaterialManager.h"
#include "physics/GameMaterial_Template.h"

#include "FriseConfigSample.h"
#include "TemplateFileStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TYG::frise_template_test
{
    namespace
    {
        /// A frieze naming the path, written by the engine's serializer and read back, as a
        /// scene holds it.
        Frise* friezeFromScene(const char* configPath)
        {
            Frise placed;
            placed.setTemplatePath(Path(configPath));
            ArchiveMemory written(false);
            {
                CSerializerObjectBinary writer;
                writer.Init(&written, false);
                placed.Serialize(&writer, CSerializerObject::kFlagSave);
            }
            ArchiveMemory reading(written.getData(), written.getSize());
            CSerializerObjectBinary reader;
            reader.Init(&reading, false);
            auto* frieze = new Frise;
            frieze->Serialize(&reader, CSerializerObject::kFlagLoad);
            EXPECT_FALSE(reader.hasError());
            frieze->setUserFriendly(String8("frieze"));
            return frieze;
        }
    }

    class FriseTemplateTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (!m_stage.install())
                GTEST_SKIP() << "another Singletons record exists";
        }
        void TearDown() override
        {
            m_stage.uninstall();
            GameMaterialManager::destroy();
        }

        TYG::Test::TemplateFileStage m_stage;
    };

    // The configuration a frieze names, and the game materials the configuration names, come
    // from files through the template database; friezes share it and give it back when they go.
    TEST_F(FriseTemplateTest, ConfigurationAndGameMaterialsReachTheFriezeThroughTheDatabase)
    {
        GameMaterial_Template ground;
        ground.setFriction(2.0f);
        EXPECT_TRUE(m_stage.putTemplate("materials/ground.gmt", ground));
        GameMaterial_Template rock;
        rock.setFriction(5.0f);
        EXPECT_TRUE(m_stage.putTemplate("materials/rock.gmt", rock));
        FriseConfig cliff;
        cliff.buildMethod = 5;
        cliff.gameMaterial = Path("materials/ground.gmt");
        cliff.textureConfigs.push_back(TYG::Test::sampleTextureConfig("rock", "textures/rock.tga", "materials/rock.gmt"));
        EXPECT_TRUE(m_stage.putTemplate("friezes/cliff.fcg", cliff));

        Frise* first = friezeFromScene("friezes/cliff.fcg");
        Frise* second = friezeFromScene("friezes/cliff.fcg");
        EXPECT_EQ(first->getConfig(), nullptr) << "nothing is asked for before the template loads";
        first->loadTemplate();
        second->loadTemplate();
        const FriseConfig* config = first->getConfig();
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(second->getConfig(), config);
        EXPECT_EQ(config->getReferenceCount(), 2u);
        EXPECT_EQ(config->buildMethod, 5u);
        ASSERT_NE(config->getGameMaterialTemplate(), nullptr);
        EXPECT_EQ(config->getGameMaterialTemplate()->getFriction(), 2.0f);
        ASSERT_EQ(config->textureConfigs.size(), 1u);
        ASSERT_NE(config->textureConfigs[0].getGameMaterial(), nullptr);
        EXPECT_EQ(config->textureConfigs[0].getGameMaterial()->getFriction(), 5.0f);

        delete first;
        EXPECT_EQ(config->getReferenceCount(), 1u);
        delete second;
        EXPECT_EQ(m_stage.database().getPendingReleaseCount(), 1u) << "parked by its last release, not leaked";

        // A missing file, and a file of another class, give no configuration.
        struct Case
        {
            const char* path;
        };
        const Case cases[] = {{"friezes/missing.fcg"}, {"materials/ground.gmt"}};
        for (const Case& c : cases)
        {
            Frise* frieze = friezeFromScene(c.path);
            frieze->loadTemplate();
            EXPECT_EQ(frieze->getConfig(), nullptr) << c.path;
            delete frieze;
        }
    }
}
