#include "game_management/GameManager.h"

#include "core/object/IdServer.h"
#include "core/template/TemplateDatabase.h"
#include "files/alias/AliasManager.h"
#include "game_management/GameManagerConfig_Template.h"
#include "game_management/Player.h"
#include "game_management/PlayerIDInfo.h"
#include "registration/GameInterface.h"
#include "TemplateFileStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TYG::test::game_manager_config_load_test
{
    namespace
    {
        constexpr const char* kConfigPath = "enginedata/gameconfig/gameconfig.isg";

        /// Another template class: a "gameconfig" of this class is refused.
        class OtherTemplate : public TemplateObj
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(OtherTemplate, TemplateObj)
        };
    }

    /// The configuration reached the start-up way: the alias "gameconfig", the template
    /// database and the file manager.
    class GameManagerConfigLoadTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (!m_stage.install())
                GTEST_SKIP() << "another Singletons record exists";
            m_stage.singletons().setAliasManager(&m_aliases);
            m_stage.singletons().setGameInterface(&m_gameInterface);
            m_gameInterface.getPlayerIDInfoFactory()->RegisterObject<PlayerIDInfo>(PlayerIDInfo::GetClassCRCStatic());
            aliasSlot slot;
            slot.path = Path(kConfigPath);
            m_aliases.m_aliases[String8("gameconfig")] = slot;
        }

        void TearDown() override
        {
            m_manager.reset();
            m_stage.uninstall();
            m_stage.singletons().setAliasManager(nullptr);
            m_stage.singletons().setGameInterface(nullptr);
        }

        GameManager& start()
        {
            m_manager = std::make_unique<GameManager>();
            m_manager->loadConfiguration();
            m_manager->init();
            return *m_manager;
        }

        std::unique_ptr<IdServer> m_idServer = std::make_unique<IdServer>();
        TYG::Test::TemplateFileStage m_stage;
        GameInterface m_gameInterface;
        AliasManager m_aliases;
        std::unique_ptr<GameManager> m_manager;
    };

    TEST_F(GameManagerConfigLoadTest, TheConfigurationIsRequestedThroughItsAliasAndReleasedByDestroy)
    {
        GameManagerConfig_Template written;
        EXPECT_TRUE(m_stage.putTemplate(kConfigPath, written));
        GameManager& manager = start();
        const GameManagerConfig_Template* config = manager.getConfig();
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->getReferenceCount(), 1u);
        EXPECT_EQ(manager.getMaxLocalPlayers(), 5u);
        EXPECT_EQ(manager.getPlayerList().size(), 10u);

        manager.deinit();
        EXPECT_EQ(manager.getConfig(), nullptr);
        EXPECT_EQ(config->getReferenceCount(), 0u);
        EXPECT_EQ(manager.getPlayer(0), nullptr);
    }

    TEST_F(GameManagerConfigLoadTest, AMissingOrForeignConfigurationLeavesTheDefaults)
    {
        for (bool present : {false, true})
        {
            if (present)
            {
                OtherTemplate other;
                EXPECT_TRUE(m_stage.putTemplate(kConfigPath, other));
            }
            GameManager& manager = start();
            EXPECT_EQ(manager.getConfig(), nullptr) << present;
            EXPECT_EQ(manager.getMaxLocalPlayers(), 5u);
            EXPECT_EQ(manager.getMaxOnlinePlayers(), 10u);
            ASSERT_EQ(manager.getPlayerList().size(), 10u);
            EXPECT_FALSE(manager.getPlayer(0)->getCurrentPlayerIDInfo().isValid());
            EXPECT_TRUE(manager.getFamilyList().size() == 0);
            m_manager.reset();
        }
    }

    TEST_F(GameManagerConfigLoadTest, WrittenSeatsAndIdentitiesReachThePlayers)
    {
        GameManagerConfig_Template written;
        written.setMaxLocalPlayers(3);
        written.setMaxOnlinePlayers(6);
        written.setDRCPlayerFamilyName(String8("Tablet"));
        for (const char* id : {"anna", "karl", "pad"})
        {
            auto* identity = new PlayerIDInfo;
            identity->m_id = id;
            identity->m_family = id == std::string("pad") ? "TABLET" : "humans";
            written.getPlayersIDInfo().push_back(identity);
        }
        EXPECT_TRUE(m_stage.putTemplate(kConfigPath, written));

        GameManager& manager = start();
        ASSERT_NE(manager.getConfig(), nullptr);
        EXPECT_EQ(manager.getMaxLocalPlayers(), 3u);
        ASSERT_EQ(manager.getPlayerList().size(), 6u);
        EXPECT_EQ(manager.getPlayer(1)->getCurrentPlayerIDInfo(), StringID("karl"));
        const PlayerIDInfo* identity = manager.getPlayerIDInfo(1);
        ASSERT_NE(identity, nullptr);
        EXPECT_STREQ(identity->getId().cStr(), "karl");
        EXPECT_TRUE(manager.getPlayer(2)->isDRCPlayer());
        EXPECT_EQ(manager.getDRCPlayer(), manager.getPlayer(2));
        EXPECT_FALSE(manager.getPlayer(3)->getCurrentPlayerIDInfo().isValid());
    }
}
