#pragma once

#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "game_management/GameManager.h"
#include "game_management/GameManagerConfig_Template.h"
#include "game_management/Player.h"
#include "game_management/PlayerIDInfo.h"
#include "input/InputAdapter.h"
#include "online/NetworkServices.h"
#include "persistence/GameStatsManager.h"
#include "sound/Adapter_AudioMiddleware.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace TYG::test
{
    /// A configuration built in memory: seat counts, identities (id, family) and the DRC family.
    class TestGameConfig : public GameManagerConfig_Template
    {
    public:
        void setSeats(uint32_t local, uint32_t online)
        {
            setMaxLocalPlayers(local);
            setMaxOnlinePlayers(online);
        }
        PlayerIDInfo* addIdentity(const char* id, const char* family)
        {
            auto* identity = new PlayerIDInfo;
            identity->m_id = id;
            identity->m_family = family;
            getPlayersIDInfo().push_back(identity);
            return identity;
        }
        void setDRCFamily(const char* family) { setDRCPlayerFamilyName(String8(family)); }
    };

    /// A manager whose configuration is the test's; newPlayer leaves the seats listed in
    /// m_emptySeats empty.
    class TestGameManager : public GameManager
    {
    public:
        const GameManagerConfig_Template* loadConfig(const Path&) override { return m_testConfig; }
        Player* newPlayer() override
        {
            const uint32_t seat = m_made++;
            return (m_emptySeats & (1u << seat)) != 0 ? nullptr : GameManager::newPlayer();
        }
        void onCheckpointSaveDone() override { ++m_saveDoneCalls; }

        const GameManagerConfig_Template* m_testConfig = nullptr; // not owned
        uint32_t m_emptySeats = 0; // bit n: seat n of the next createPlayers stays empty
        uint32_t m_made = 0;
        uint32_t m_saveDoneCalls = 0;
    };

    /// The engine record with the adapters the game manager reaches: input (4 pads), audio,
    /// network services and the statistics manager. Skips when another record exists.
    class GameManagerEnvTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_singletons.setInputAdapter(&m_input);
            m_singletons.setAdapter_AudioMiddleware(&m_audio);
            m_singletons.setNetworkServices(&m_network);
        }

        void TearDown() override
        {
            m_manager.reset();
            m_singletons.setInputAdapter(nullptr);
            m_singletons.setAdapter_AudioMiddleware(nullptr);
            m_singletons.setNetworkServices(nullptr);
        }

        /// A manager initialised over the configuration (null: none).
        TestGameManager& makeManager(const GameManagerConfig_Template* config, uint32_t emptySeats = 0)
        {
            m_manager.reset(); // the new manager becomes the instance only once the old one is gone
            m_manager = std::make_unique<TestGameManager>();
            m_manager->m_testConfig = config;
            m_manager->m_emptySeats = emptySeats;
            m_manager->loadConfiguration();
            m_manager->init();
            return *m_manager;
        }

        std::unique_ptr<IdServer> m_idServer = std::make_unique<IdServer>();
        Singletons m_singletons;
        InputAdapter m_input;
        Adapter_AudioMiddleware m_audio;
        NetworkServices m_network;
        GameStatsManager m_stats;
        TestGameConfig m_config;
        std::unique_ptr<TestGameManager> m_manager;
    };
}
