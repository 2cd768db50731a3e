#include "GameManagementTestEnv.h"
#include "TemplateFileStage.h"

#include "core/object/ObjectRef.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "game_management/GameDataManager.h"
#include "game_management/GameManagerConfig_Template.h"
#include "game_management/PlayerIDInfo.h"

namespace TYG::test::game_manager_config_test
{
    namespace
    {
        constexpr const char* kConfigPath = "enginedata/gameconfig/gameconfig.isg";

        int s_identitiesDestroyed = 0;
        int s_dataDestroyed = 0;

        class CountedIdentity : public PlayerIDInfo
        {
        public:
            ~CountedIdentity() override { ++s_identitiesDestroyed; }
        };

        /// The fields of a template, in the order they are written.
        Bytes fieldBytes(GameManagerConfig_Template& config)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            config.Serialize(&serializer, CSerializerObject::kFlagSave);
            EXPECT_FALSE(serializer.hasError());
            return bytesOf(archive);
        }

        void readFields(const Bytes& bytes, GameManagerConfig_Template& config)
        {
            ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            config.Serialize(&serializer, CSerializerObject::kFlagLoad);
            EXPECT_FALSE(serializer.hasError());
        }

        void fill(GameManagerConfig_Template& config)
        {
            config.getPlayersIDInfo().push_back(new (MemoryId::ID_FACTORY) PlayerIDInfo);
            config.getPlayersIDInfo().push_back(new (MemoryId::ID_FACTORY) PlayerIDInfo);
            config.getFamilyList().push_back(String8("heroes"));
            config.getFamilyList().push_back(String8("dogs"));
            config.setCameraShakeConfig(Path("camera/shakes.isg"));
            config.setCutSceneDefaultUnskippableDurationFirstTime(3.5f);
            config.setMaxLocalPlayers(4);
            config.setMaxOnlinePlayers(8);
            config.setDRCPlayerFamilyName(String8("Touch"));
        }

        class TestData : public IRTTIObject
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(TestData, IRTTIObject)

        public:
            ~TestData() override { ++s_dataDestroyed; }
        };

        class TestDataManager : public GameDataManager
        {
        public:
            void createPersistentData() override
            {
                ++created;
                m_persistentData = new (MemoryId::ID_FACTORY) TestData;
            }
            int created = 0;
        };

        using GameManagerConfigTest = GameManagementTest;
    }

    TEST_F(GameManagerConfigTest, DefaultsAreFiveLocalAndTenOnlineSeats)
    {
        GameManagerConfig_Template written;
        GameManagerConfig_Template read;
        read.setMaxLocalPlayers(1);
        read.setMaxOnlinePlayers(1);
        readFields(fieldBytes(written), read);
        EXPECT_EQ(read.getMaxLocalPlayers(), 5u);
        EXPECT_EQ(read.getMaxOnlinePlayers(), 10u);
        EXPECT_EQ(read.getCutSceneDefaultUnskippableDurationFirstTime(), 2.0f);
        EXPECT_EQ(read.getExtraValue(), 50u);
        EXPECT_TRUE(read.getDRCPlayerFamilyName().isEmpty());
        EXPECT_TRUE(read.getPlayersIDInfo().empty());
    }

    TEST_F(GameManagerConfigTest, BytesSurviveAReadAndAWrite)
    {
        GameManagerConfig_Template source;
        fill(source);
        const Bytes first = fieldBytes(source);
        // The touch-screen family is stored before the extra value, which ends the fields.
        ASSERT_GE(first.size(), 4u);
        EXPECT_EQ(Bytes(first.end() - 4, first.end()), (Bytes{0, 0, 0, 50}));

        GameManagerConfig_Template read;
        readFields(first, read);
        EXPECT_EQ(read.getPlayersIDInfo().size(), 2u);
        EXPECT_EQ(read.getFamilyList().size(), 2u);
        EXPECT_EQ(read.getCameraShakeConfig(), Path("camera/shakes.isg"));
        EXPECT_EQ(read.getCutSceneDefaultUnskippableDurationFirstTime(), 3.5f);
        EXPECT_EQ(read.getMaxLocalPlayers(), 4u);
        EXPECT_EQ(read.getMaxOnlinePlayers(), 8u);
        EXPECT_EQ(read.getDRCPlayerFamilyName(), String8("Touch"));
        EXPECT_EQ(fieldBytes(read), first);
    }

    TEST_F(GameManagerConfigTest, TheTemplateDatabaseLoadsOnlyAConfiguration)
    {
        GameManagerConfig_Template source;
        fill(source);
        struct Case
        {
            const char* name;
            bool write;
            uint32_t classId;
            bool loads;
        };
        const Case cases[] = {
            {"a configuration", true, GameManagerConfig_Template::GetClassCRCStatic(), true},
            {"another class", true, StringID("Actor_Template").GetValue(), false},
            {"missing", false, 0, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            std::filesystem::remove_all(m_root + "/package");
            if (c.write)
                writeCooked(kConfigPath, TYG::Test::templateFileBytes(source, c.classId));
            const Path path(kConfigPath);
            const GameManagerConfig_Template* config =
                m_templates.requestTemplate<GameManagerConfig_Template>(path, ObjectRef());
            ASSERT_EQ(config != nullptr, c.loads);
            if (config == nullptr)
                continue;
            EXPECT_EQ(config->getMaxLocalPlayers(), 4u);
            EXPECT_EQ(config->getPlayersIDInfo().size(), 2u);
            EXPECT_EQ(config->getDRCPlayerFamilyName(), String8("Touch"));
            m_templates.releaseTemplate(path, ObjectRef());
            m_templates.destroyAllTemplates();
        }
    }

    TEST_F(GameManagerConfigTest, IdentitiesAreDestroyedUnlessLoadedInPlace)
    {
        s_identitiesDestroyed = 0;
        CountedIdentity* kept[2] = {new (MemoryId::ID_FACTORY) CountedIdentity, new (MemoryId::ID_FACTORY) CountedIdentity};
        {
            GameManagerConfig_Template inPlace;
            inPlace.getPlayersIDInfo().push_back(kept[0]);
            inPlace.getPlayersIDInfo().push_back(kept[1]);
            inPlace.setIsLoadedInPlace();
        }
        EXPECT_EQ(s_identitiesDestroyed, 0);
        // The block they would have lived in goes whole; here they are ours to free.
        delete kept[0];
        delete kept[1];
        s_identitiesDestroyed = 0;
        {
            GameManagerConfig_Template owned;
            owned.getPlayersIDInfo().push_back(new (MemoryId::ID_FACTORY) CountedIdentity);
            owned.getPlayersIDInfo().push_back(new (MemoryId::ID_FACTORY) CountedIdentity);
        }
        EXPECT_EQ(s_identitiesDestroyed, 2);
    }

    TEST_F(GameManagerConfigTest, TheDataManagerOwnsThePersistentData)
    {
        s_dataDestroyed = 0;
        {
            TestDataManager manager;
            EXPECT_EQ(manager.getPersistentData(), nullptr);
            EXPECT_FALSE(manager.getCurrentLevelName().isValid());
            manager.init();
            EXPECT_EQ(manager.created, 1);
            ASSERT_NE(manager.getPersistentData(), nullptr);
            manager.resetPersistentData();
            EXPECT_EQ(s_dataDestroyed, 1);
            EXPECT_EQ(manager.created, 2);
            EXPECT_NE(manager.getPersistentData(), nullptr);
            manager.destroyPersistentData();
            EXPECT_EQ(manager.getPersistentData(), nullptr);
            EXPECT_EQ(s_dataDestroyed, 2);
            manager.init();
        }
        EXPECT_EQ(s_dataDestroyed, 3);
    }
}
