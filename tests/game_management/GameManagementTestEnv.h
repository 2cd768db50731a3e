#pragma once

// The engine as game management reads its data: a Singletons record with the game interface
// (every class registered, plus the test classes below), the template database and the event
// manager, and the real file manager reading cooked files from a private folder.

#include "QuietSystemAdapter.h"
#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"
#include "core/template/TemplateDatabase.h"
#include "events/EventManager.h"
#include "files/file/FileManager_TYG.h"
#include "files/path/FileServer.h"
#include "game_management/GameModeParameters.h"
#include "game_management/GameScreen.h"
#include "registration/GameInterface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TYG::test
{
    using Bytes = std::vector<unsigned char>;

    /// Parameters of a game of ours: the mode comes from the constructor, the strength from data.
    class TestModeParameters : public GameModeParameters
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestModeParameters, GameModeParameters)

    public:
        TestModeParameters() { m_gameMode = 1; }
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override
        {
            GameModeParameters::SerializeImpl(serializer, flags);
            serializer->serializeU32(nullptr, strength);
        }

        uint32_t strength = 0;
    };

    /// A screen of ours, counting what the manager forwards to it.
    class TestGameScreen : public GameScreen
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestGameScreen, GameScreen)

    public:
        void update(float dt) override
        {
            ++updates;
            lastDt = dt;
        }
        bool canShowPauseMenu() override { return true; }
        bool isTutorialDisplayed() override { return true; }
        void showPauseMenu(bool show) override { menuShown = show; }
        bool isPauseMenuShown() override { return menuShown; }

        int updates = 0;
        float lastDt = 0.0f;
        bool menuShown = false;
    };

    inline Bytes bytesOf(const ArchiveMemory& archive)
    {
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    class GameManagementTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            char pattern[] = "/tmp/tyg_game_management_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            m_root = pattern;
            ASSERT_TRUE(m_adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(), (m_root + "/state").c_str()));
            m_game.registerObjects();
            m_game.getGameModeParametersFactory()->RegisterObject<TestModeParameters>(TestModeParameters::GetClassCRCStatic());
            m_game.getGameScreenFactory()->RegisterObject<TestGameScreen>(TestGameScreen::GetClassCRCStatic());
            m_templates.setModeBits(TemplateDatabase::kModeBinary);
            m_singletons.setGameInterface(&m_game);
            m_singletons.setTemplateDatabase(&m_templates);
            m_singletons.setEventManager(&m_events);
        }

        void TearDown() override
        {
            m_templates.destroyAllTemplates();
            m_singletons.setEventManager(nullptr);
            m_singletons.setTemplateDatabase(nullptr);
            m_singletons.setGameInterface(nullptr);
            std::error_code error;
            if (!m_root.empty())
                std::filesystem::remove_all(m_root, error);
        }

        /// Writes the cooked file of a data path where the file manager looks for it.
        void writeCooked(const char* dataPath, const Bytes& bytes)
        {
            const String8 disk = m_server.getDiskPath(m_server.getCookedPath(Path(dataPath), true));
            const std::filesystem::path file(m_root + "/package/" + disk.cStr());
            std::filesystem::create_directories(file.parent_path());
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }

        ::TYG::Test::QuietSystemAdapter m_adapter;
        IdServer m_idServer;
        Singletons m_singletons;
        GameInterface m_game;
        TemplateDatabase m_templates;
        EventManager m_events;
        FileServer m_server;
        FileManager_TYG m_files;
        std::string m_root;
    };
}
