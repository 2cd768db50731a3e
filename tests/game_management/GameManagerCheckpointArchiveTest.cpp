#include "GameManagerTestEnv.h"

#include "core/serialize/CSerializerObject.h"
#include "game_management/GameModeController.h"
#include "game_management/GameScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::game_manager_checkpoint_archive
{
    /// A game's manager keeping one counter in its checkpoint.
    class CountingManager : public GameManager
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(CountingManager, GameManager)

    public:
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override
        {
            GameManager::SerializeImpl(serializer, flags);
            serializer->serializeU32(nullptr, counter);
            ++serializations;
            lastFlags = flags;
        }

        uint32_t counter = 0;
        int serializations = 0;
        uint32_t lastFlags = 0;
    };

    class CallLog
    {
    public:
        std::vector<std::string> calls;
    };

    class LoggingController : public GameModeController
    {
    public:
        explicit LoggingController(CallLog& log, const char* name) : GameModeController(0), m_log(log), m_name(name) {}
        void onCheckpointChanged(ObjectRef) override { m_log.calls.push_back(m_name + " changed"); }
        void onCheckpointLoaded(ObjectRef) override { m_log.calls.push_back(m_name + " loaded"); }

    private:
        CallLog& m_log;
        std::string m_name;
    };

    class LoggingScreen : public GameScreen
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(LoggingScreen, GameScreen)

    public:
        LoggingScreen() = default;
        explicit LoggingScreen(CallLog* log) : m_log(log) {}
        void onCheckpointLoaded() override { m_log->calls.push_back("screen loaded"); }

    private:
        CallLog* m_log = nullptr;
    };

    using GameManagerCheckpointArchiveTest = GameManagerEnvTest;

    TEST_F(GameManagerCheckpointArchiveTest, ARestoreReadsBackTheLastSaveAndSetsTheSoundState)
    {
        CountingManager manager;
        manager.counter = 7;
        manager.restoreCheckpoint();
        EXPECT_EQ(manager.serializations, 0) << "nothing to read without an archive";
        EXPECT_EQ(m_audio.getGlobalState(), 6u) << "the sound state changes anyway";

        manager.saveCheckpoint();
        ASSERT_TRUE(manager.hasCheckpointArchive());
        EXPECT_EQ(manager.lastFlags, 0x08u);
        manager.counter = 99;
        m_audio.setGlobalState(0);
        manager.restoreCheckpoint();
        EXPECT_EQ(manager.lastFlags, 0x04u);
        EXPECT_EQ(manager.counter, 7u);
        EXPECT_EQ(m_audio.getGlobalState(), 6u);
        manager.deinit();
        EXPECT_FALSE(manager.hasCheckpointArchive());
    }

    TEST_F(GameManagerCheckpointArchiveTest, ControllersHearOfCheckpointsBeforeTheScreen)
    {
        CallLog log;
        GameManager manager;
        SafeArray<GameModeController*>& table = manager.getGameModeControllers();
        table.resize(3);
        table[0] = new LoggingController(log, "first");
        table[1] = nullptr;
        table[2] = new LoggingController(log, "third");
        LoggingScreen screen(&log);
        manager.setCurrentGameScreen(&screen);

        manager.onCheckpointChanged();
        BaseObject checkpoint;
        manager.onCheckpointLoaded(&checkpoint);
        manager.onCheckpointLoaded(nullptr);
        EXPECT_EQ(log.calls, (std::vector<std::string>{"first changed", "third changed", "first loaded", "third loaded",
                                                       "screen loaded", "screen loaded"}));
        manager.clearCurrentGameScreen();
    }

    TEST_F(GameManagerCheckpointArchiveTest, ThePauseTopPassesToTheMainPlayersController)
    {
        GameManager manager;
        manager.setPauseControllerToMainPlayer(); // an empty stack: nothing
        EXPECT_EQ(manager.getPauseControllerId(), static_cast<uint32_t>(-1));
        ASSERT_TRUE(manager.pushPauseLevel(static_cast<GamePauseLevel>(1), false, 5));
        manager.setPauseControllerToMainPlayer();
        EXPECT_EQ(manager.getPauseControllerId(), static_cast<uint32_t>(manager.getMainIndexPlayerControllerId()));
        manager.clearPauseLevels();
    }
}
