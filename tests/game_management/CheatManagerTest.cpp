#include "GameManagerTestEnv.h"
#include "MemoryFileManager.h"

#include "game_management/CheatManager.h"
#include "input/IInputListener.h"
#include "input/Interface_InputListener.h"
#include "input/ZInputManager.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TYG::test::cheat_manager_test
{
    using Lines = std::vector<std::string>;
    using namespace std::string_literals;

    /// "path|display name" for each item of the list.
    Lines listOf(const CheatManager& cheats)
    {
        Lines out;
        for (const CheatManager::MapListItem& item : cheats.getMapList())
        {
            String8 path;
            item.path.getString(path);
            out.push_back(std::string(path.cStr()) + "|" + item.displayName.cStr());
        }
        return out;
    }

    /// Hears keys after the cheat manager.
    class KeyRecorder : public Interface_InputListener
    {
    public:
        bool onInputEvent1(uint32_t, uint32_t) override { return true; }
        bool onInputEvent2(uint32_t, uint32_t) override { return true; }
        bool acceptsInputEvent3(void*) override { return false; }
        bool onInputEvent3(uint32_t, uint32_t) override { return false; }
        bool onKey(uint32_t key, uint32_t) override
        {
            keys.push_back(key);
            return true;
        }
        std::vector<uint32_t> keys;
    };

    /// Records the checkpoint moves that the shortcuts ask for.
    class CheckpointRecorder : public TestGameManager
    {
    public:
        void goToNeighbourCheckpoint(bool next) override { calls.push_back(next ? "next" : "previous"); }
        void teleportToCheckpointScene(bool saveAfter) override
        {
            calls.push_back(saveAfter ? "scene saved" : "scene");
        }
        void restoreCheckpoint() override { calls.push_back("restore"); }
        void teleportToCheckpoint(Actor* checkpoint) override
        {
            calls.push_back(checkpoint == getCurrentCheckpoint() ? "teleport current" : "teleport other");
        }
        Lines calls;
    };

    class CheatManagerTest : public GameManagerEnvTest
    {
    protected:
        void SetUp() override
        {
            GameManagerEnvTest::SetUp();
            if (IsSkipped())
                return;
            m_singletons.setZInputManager(&m_actions);
        }
        void TearDown() override
        {
            m_singletons.setZInputManager(nullptr);
            GameManagerEnvTest::TearDown();
        }

        std::unique_ptr<CheatManager> loadText(const std::string& text)
        {
            m_files.put(CheatManager::kMapFileName, std::vector<unsigned char>(text.begin(), text.end()));
            return std::make_unique<CheatManager>();
        }

        ::TYG::Test::MemoryFileManager m_files;
        ZInputManager m_actions;
    };

    TEST_F(CheatManagerTest, MapFileLinesGiveTheirPathsAndDisplayNames)
    {
        const std::string longPath = "maps/" + std::string(260, 'p') + ".isc";
        const std::string longName = "maps/" + std::string(64, 'n') + ".isc";
        const std::string label255 = std::string(255, 'L');
        struct Case
        {
            const char* name;
            std::string text;
            Lines expected;
            uint32_t refused;
        };
        const Case cases[] = {
            {"labelled and plain", "maps/a.isc>Start\nmaps/b.isc", {"maps/a.isc|a: Start", "maps/b.isc|b"}, 0},
            {"blanks and tabs anywhere", " maps/a.isc\t> St art \r\n\tmaps/ b.isc ", {"maps/a.isc|a: Start", "maps/b.isc|b"}, 0},
            {"separator without label", "maps/c.isc>", {"maps/c.isc|c"}, 0},
            {"semicolons and empty entries", ";maps/a.isc;;maps/b.isc>Two;\n\n", {"maps/a.isc|a", "maps/b.isc|b: Two"}, 0},
            {"label keeps later separators", "maps/a.isc>x>y", {"maps/a.isc|a: x>y"}, 0},
            {"longest label", "maps/a.isc>" + label255, {"maps/a.isc|a: " + label255}, 0},
            {"no extension", "maps/plain", {"maps/plain|plain"}, 0},
            // Outside data: a bad line is left out and the others still load.
            {"path past 255 characters", "maps/a.isc\n" + longPath + "\nmaps/b.isc", {"maps/a.isc|a", "maps/b.isc|b"}, 1},
            {"file name of 64 characters", longName + "\nmaps/b.isc", {"maps/b.isc|b"}, 1},
            {"label past 255 characters", "maps/a.isc>" + label255 + "L\nmaps/b.isc", {"maps/b.isc|b"}, 1},
            {"zero byte", "maps/a.isc\nmaps/x\0y.isc\nmaps/b.isc"s, {"maps/a.isc|a", "maps/b.isc|b"}, 1},
            {"control byte", "maps/\x01q.isc;maps/b.isc", {"maps/b.isc|b"}, 1},
            {"label without path", ">Start;maps/b.isc", {"maps/b.isc|b"}, 1},
            {"folder without file", "maps/>Start;maps/b.isc", {"maps/b.isc|b"}, 1},
            {"a line of 100 000 characters", std::string(100000, 'z') + "\nmaps/b.isc", {"maps/b.isc|b"}, 1},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const std::unique_ptr<CheatManager> cheats = loadText(c.text);
            EXPECT_EQ(listOf(*cheats), c.expected);
            EXPECT_EQ(cheats->getRefusedMapLineCount(), c.refused);
            EXPECT_FALSE(cheats->isMapFileRefused());
        }
        EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
    }

    TEST_F(CheatManagerTest, AMissingOrUnreadableOrOversizedMapFileLeavesTheListEmpty)
    {
        {
            CheatManager cheats;
            EXPECT_TRUE(cheats.getMapList().empty());
            EXPECT_FALSE(cheats.isMapFileRefused()) << "a missing file is not reported";
        }
        const std::string tooBig = "maps/a.isc\n" + std::string(CheatManager::kMaxMapFileSize, ' ');
        {
            const std::unique_ptr<CheatManager> cheats = loadText(tooBig);
            EXPECT_TRUE(cheats->getMapList().empty());
            EXPECT_TRUE(cheats->isMapFileRefused());
        }
        {
            const std::unique_ptr<CheatManager> cheats = loadText(tooBig.substr(0, CheatManager::kMaxMapFileSize));
            EXPECT_EQ(listOf(*cheats), Lines{"maps/a.isc|a"});
            EXPECT_FALSE(cheats->isMapFileRefused());
        }
        m_files.putUnreadable(CheatManager::kMapFileName, 12);
        {
            CheatManager cheats;
            EXPECT_TRUE(cheats.getMapList().empty());
            EXPECT_TRUE(cheats.isMapFileRefused());
        }
        EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
    }

    TEST_F(CheatManagerTest, TheChordActsOnThePressOfDWithBothKeysHeld)
    {
        struct Case
        {
            const char* name;
            std::vector<uint32_t> held;
            uint32_t key;
            uint32_t action;
            bool reset;
        };
        const Case cases[] = {
            {"press with both held", {279, 277}, 0x44, 1, true},
            {"release", {279, 277}, 0x44, 0, false},
            {"repeat", {279, 277}, 0x44, 2, false},
            {"only 279 held", {279}, 0x44, 1, false},
            {"only 277 held", {277}, 0x44, 1, false},
            {"another key", {279, 277}, 0x45, 1, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            InputAdapter input;
            CheatManager cheats;
            KeyRecorder after;
            input.addListener(&after, 2);
            input.addListener(&cheats, 1);
            for (uint32_t key : c.held)
                ASSERT_TRUE(input.queueEditorEvent(0, key, 1));
            ASSERT_TRUE(input.queueEditorEvent(0, c.key, c.action));
            input.dispatchEditorEvents();
            EXPECT_EQ(cheats.isResetCharacterDebugTrajectories(), c.reset);
            EXPECT_EQ(after.keys.size(), c.held.size() + 1) << "every key passes on";
            input.removeListener(&cheats);
        }
    }

    TEST_F(CheatManagerTest, PauseAndStepAsTheFrameReadsThem)
    {
        struct Case
        {
            bool pause;
            bool step;
            bool getPause;
        };
        const Case cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
        CheatManager cheats;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "pause " << c.pause << " step " << c.step);
            cheats.setPause(c.pause);
            cheats.setPauseStep(c.step);
            EXPECT_EQ(cheats.getPause(), c.getPause);
            EXPECT_EQ(cheats.getPauseStep(), c.step);
        }
    }

    TEST_F(CheatManagerTest, InitReadsTheConfigurationAndSizesOneEntryPerLocalPlayer)
    {
        m_config.setSeats(3, 1);
        makeManager(&m_config);
        m_singletons.getConfig().m_cheatsEnabled = true;
        CheatManager cheats;
        cheats.init();
        EXPECT_TRUE(cheats.isEnabled());
        ASSERT_EQ(cheats.getActionListeners().size(), 3u);
        for (const CheatManager::ActionListener& entry : cheats.getActionListeners())
            EXPECT_EQ(entry.first + entry.second, 0u);
        m_singletons.getConfig().m_cheatsEnabled = false;
    }

    TEST_F(CheatManagerTest, ItJoinsTheInputManagerOnceAndLeavesBothInputListsWhenDestroyed)
    {
        InputAdapter input;
        {
            CheatManager cheats;
            input.addListener(&cheats, 1);
            cheats.setInputAdapterListener(true);
            cheats.registerInputListener();
            cheats.registerInputListener();
            ASSERT_EQ(m_actions.getListeners(1).size(), 1u);
            EXPECT_EQ(m_actions.getListeners(1)[0], static_cast<IInputListener*>(&cheats));
            EXPECT_TRUE(cheats.canReceive(0));
        }
        EXPECT_EQ(input.getListenerCount(), 0u) << "the adapter would call a listener that is gone";
        m_actions.processPendingRemovals();
        EXPECT_EQ(m_actions.getListeners(1).size(), 0u);
    }

    TEST_F(CheatManagerTest, CheckpointShortcutsNeedACurrentCheckpoint)
    {
        struct Case
        {
            uint32_t type;
            Lines calls;
        };
        const Case cases[] = {
            {1, {"next"}}, {2, {"previous"}}, {3, {"scene"}}, {4, {"restore", "teleport current"}}, {0, {}}, {5, {}},
        };
        m_manager.reset();
        CheckpointRecorder game;
        ASSERT_EQ(GameManager::get(), &game);
        CheatManager cheats;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.type);
            game.calls.clear();
            game.setCurrentCheckpoint(nullptr);
            cheats.cheatCheckpoint(c.type);
            EXPECT_TRUE(game.calls.empty()) << "no current checkpoint";
            Actor checkpoint;
            game.setCurrentCheckpoint(&checkpoint);
            cheats.cheatCheckpoint(c.type);
            EXPECT_EQ(game.calls, c.calls);
            game.setCurrentCheckpoint(nullptr);
        }
    }
}
