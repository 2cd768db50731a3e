#include "frieze/Frise.h"

#include "application/Singletons.h"
#include "core/object/ObjectRef.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "core/template/TemplateDatabase.h"
#include "files/path/FileServer.h"
#include "files/path/Path.h"
#include "files/path/Platform.h"
#include "frieze/config/FriseConfig.h"
#include "physics/GameMaterialManager.h"
#include "physics/GameMaterial_Template.h"

#include "FriseConfigSample.h"
#include "MemoryFileManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TYG::frise_template_test
{
    namespace
    {
        using Stream = std::vector<unsigned char>;

        /// A cooked template file as the engine's serializer writes it: version, class id, fields.
        template <class T>
        Stream templateFile(T& object)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            StringID classId(T::GetClassCRCStatic());
            serializer.serializeNameId(classId);
            object.Serialize(&serializer, CSerializerObject::kFlagSave);
            EXPECT_FALSE(serializer.hasError());
            return Stream(archive.getData(), archive.getData() + archive.getSize());
        }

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
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_server.setPlatform(Platform(Platform::kIOS));
            m_templates.setModeBits(TemplateDatabase::kModeBinary);
            m_singletons.setTemplateDatabase(&m_templates);
        }
        void TearDown() override
        {
            m_templates.flushPendingReleases();
            m_templates.destroyAllTemplates();
            GameMaterialManager::destroy();
            m_singletons.setTemplateDatabase(nullptr);
        }

        // Files are served under their cooked paths, as the database asks for them.
        void putFile(const char* dataPath, const Stream& bytes)
        {
            String8 cooked;
            FileServer::getCooked(Path(dataPath)).getString(cooked);
            m_files.put(cooked.cStr(), bytes);
        }

        Singletons m_singletons;
        FileServer m_server;
        TYG::Test::MemoryFileManager m_files;
        TemplateDatabase m_templates;
    };

    // The configuration a frieze names, and the game materials the configuration names, come
    // from files through the template database; friezes share it and give it back when they go.
    TEST_F(FriseTemplateTest, ConfigurationAndGameMaterialsReachTheFriezeThroughTheDatabase)
    {
        GameMaterial_Template ground;
        ground.setFriction(2.0f);
        putFile("materials/ground.gmt", templateFile(ground));
        GameMaterial_Template rock;
        rock.setFriction(5.0f);
        putFile("materials/rock.gmt", templateFile(rock));
        FriseConfig cliff;
        cliff.buildMethod = 5;
        cliff.gameMaterial = Path("materials/ground.gmt");
        cliff.textureConfigs.push_back(TYG::Test::sampleTextureConfig("rock", "textures/rock.tga", "materials/rock.gmt"));
        putFile("friezes/cliff.fcg", templateFile(cliff));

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
        EXPECT_EQ(m_templates.getPendingReleaseCount(), 1u) << "parked by its last release, not leaked";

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
