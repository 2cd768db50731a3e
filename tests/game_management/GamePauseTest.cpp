#include "game_management/GameManager.h"

#include "application/Singletons.h"
#include "camera/CameraControllerManager.h"
#include "core/object/IdServer.h"
#include "game_management/GameScreen.h"
#include "input/InputAdapter.h"
#include "input/ZInputManager.h"
#include "persistence/GameStatsManager.h"
#include "physics/PhysWorld.h"
#include "sound/Adapter_AudioMiddleware.h"
#include "sound/MetronomeManager.h"
#include "world/WorldManager.h"
#include "QuietSystemAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TYG::test::GamePauseTest
{
    constexpr uint32_t kAny = 0xFFFFFFFFu;

    GamePauseLevel level(uint32_t value)
    {
        return static_cast<GamePauseLevel>(value);
    }

    /// Journals the sound pause levels in call order: "+2" paused, "-2" resumed.
    class RecordingAudio : public Adapter_AudioMiddleware
    {
    public:
        bool pauseAudio(uint32_t kind) override
        {
            m_log += "+" + std::to_string(kind) + " ";
            return Adapter_AudioMiddleware::pauseAudio(kind);
        }
        bool resumeAudio(uint32_t kind) override
        {
            m_log += "-" + std::to_string(kind) + " ";
            return Adapter_AudioMiddleware::resumeAudio(kind);
        }
        std::string m_log;
    };

    /// A screen whose pause answers the test sets; journals the menu requests ("show", "hide").
    class TestGameScreen : public GameScreen
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestGameScreen, GameScreen)

    public:
        bool canPause() override { return m_canPause; }
        bool canShowPauseMenu() override { return m_canShowMenu; }
        void showPauseMenu(bool show) override
        {
            m_menuShown = show;
            m_log += show ? "show " : "hide ";
        }
        bool isPauseMenuShown() override { return m_menuShown; }

        bool m_canPause = true;
        bool m_canShowMenu = true;
        bool m_menuShown = false;
        std::string m_log;
    };

    /// A game manager over an engine record holding every service the pause drives, and two
    /// camera controller managers: id 1 (in the paused mask) and id 4 (outside it).
    class GamePauseTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_singletons.setPhysWorld(&m_physics);
            m_singletons.setZInputManager(&m_input);
            m_singletons.setInputAdapter(&m_inputAdapter);
            m_singletons.setMetronomeManager(&m_metronome);
            m_singletons.setSystemAdapter(&m_system);
            m_singletons.setAdapter_AudioMiddleware(&m_audio);
            m_engineCameras = CameraControllerManager::create<CameraControllerManager>(1);
            m_otherCameras = CameraControllerManager::create<CameraControllerManager>(4);
            m_manager.setCurrentGameScreen(&m_screen);
        }

        void TearDown() override
        {
            CameraControllerManager::destroyManagers();
            m_singletons.setPhysWorld(nullptr);
            m_singletons.setZInputManager(nullptr);
            m_singletons.setInputAdapter(nullptr);
            m_singletons.setMetronomeManager(nullptr);
            m_singletons.setSystemAdapter(nullptr);
            m_singletons.setAdapter_AudioMiddleware(nullptr);
        }

        WorldUpdate& worldUpdate() { return m_worlds.getWorldUpdate(); }

        /// "01111": one digit per world-update layer, 1 while it may update.
        std::string layers()
        {
            std::string text;
            for (uint32_t layer = 0; layer < kWorldUpdateLayerCount; ++layer)
                text += worldUpdate().isLayerActive(layer) ? '1' : '0';
            return text;
        }

        /// Everything pauseGame stops, checked together.
        void expectGamePaused(bool paused)
        {
            EXPECT_EQ(m_manager.isInPause(), paused);
            EXPECT_EQ(m_physics.isPaused(), paused);
            EXPECT_EQ(m_stats.areTimersRunning(), !paused);
            EXPECT_EQ(m_input.isInputPaused(0), paused);
            EXPECT_FALSE(m_input.isInputPaused(1));
            EXPECT_EQ(m_inputAdapter.getTouchSurfacesManager().isListenerLayerPaused(1), paused);
            EXPECT_FALSE(m_inputAdapter.getTouchSurfacesManager().isListenerLayerPaused(0));
            EXPECT_EQ(m_engineCameras->isPaused(), paused);
            EXPECT_FALSE(m_otherCameras->isPaused());
        }

        std::unique_ptr<IdServer> m_idServer = std::make_unique<IdServer>();
        Singletons m_singletons;
        PhysWorld m_physics;
        ZInputManager m_input;
        InputAdapter m_inputAdapter;
        MetronomeManager m_metronome;
        TYG::Test::QuietSystemAdapter m_system;
        RecordingAudio m_audio;
        GameStatsManager m_stats;
        WorldManager m_worlds;
        CameraControllerManager* m_engineCameras = nullptr;
        CameraControllerManager* m_otherCameras = nullptr;
        TestGameScreen m_screen;
        GameManager m_manager;
    };

    TEST(GamePauseLevels, EachLevelNamesItsSoundPauseLevelAndLastStoppedLayer)
    {
        struct Case
        {
            uint32_t level;
            uint32_t sound;
            uint32_t lastLayer;
        };
        const Case cases[] = {{1, 2, 0}, {2, 4, 1}, {3, 0, 2}, {4, 8, 3}, {5, 64, 4}, {6, 0, 5}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.level);
            EXPECT_EQ(GameManager::getSoundPauseLevelFromGamePauseLevel(level(c.level)), c.sound);
            EXPECT_EQ(GameManager::getWorldUpdateLayerFromGamePauseLevel(level(c.level)), c.lastLayer);
        }
        EXPECT_EQ(GameManager::getSoundPauseLevelFromGamePauseLevel(GamePauseLevel_None), 0u);
    }

    TEST_F(GamePauseTest, PushingLevelOneStopsLayerZeroAndSoundLevelTwoButNotTheMetronome)
    {
        ASSERT_TRUE(m_manager.pushPauseLevel(level(1), false, 5));

        EXPECT_EQ(m_manager.getCurrentPauseLevel(), level(1));
        EXPECT_EQ(m_manager.getPauseControllerId(), 5u);
        EXPECT_EQ(layers(), "01111");
        EXPECT_EQ(m_audio.m_log, "+2 ");
        EXPECT_FALSE(m_metronome.isPaused(METRONOME_0));
        EXPECT_EQ(m_screen.m_log, "");
        expectGamePaused(true);
    }

    TEST_F(GamePauseTest, APushMustRaiseTheLevel)
    {
        struct Case
        {
            uint32_t top; // 0: empty stack
            uint32_t pushed;
            bool accepted;
        };
        const Case cases[] = {{0, 0, false}, {0, 1, true}, {2, 1, false}, {2, 2, false}, {1, 2, true}, {4, 5, true}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "push " << c.pushed << " over " << c.top);
            m_manager.clearPauseLevels();
            if (c.top != 0)
            {
                ASSERT_TRUE(m_manager.pushPauseLevel(level(c.top), false, kAny));
            }
            m_audio.m_log.clear();

            EXPECT_EQ(m_manager.pushPauseLevel(level(c.pushed), false, 7), c.accepted);

            EXPECT_EQ(m_manager.getCurrentPauseLevel(), level(c.accepted ? c.pushed : c.top));
            if (!c.accepted)
            {
                EXPECT_EQ(m_audio.m_log, "") << "a refused push changes nothing";
            }
        }
    }

    TEST_F(GamePauseTest, APopMustNameTheTopLevelAndTheControllerThatPushedIt)
    {
        struct Case
        {
            uint32_t top; // 0: empty stack
            uint32_t pushedBy;
            uint32_t popped;
            uint32_t poppedBy;
            bool accepted;
        };
        const Case cases[] = {
            {0, kAny, 1, kAny, false}, {1, kAny, 2, kAny, false}, {1, 5, 1, 3, false},
            {1, 5, 1, kAny, true},     {1, kAny, 1, 3, true},     {1, 5, 1, 5, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "pop " << c.popped << " by " << c.poppedBy << ", top " << c.top
                                            << " by " << c.pushedBy);
            m_manager.clearPauseLevels();
            m_manager.resumeGame();
            if (c.top != 0)
            {
                ASSERT_TRUE(m_manager.pushPauseLevel(level(c.top), false, c.pushedBy));
            }

            EXPECT_EQ(m_manager.popPauseLevel(level(c.popped), false, c.poppedBy), c.accepted);

            EXPECT_EQ(m_manager.getCurrentPauseLevel(), level(c.accepted ? 0 : c.top));
        }
    }

    TEST_F(GamePauseTest, PopsPutTheLowerLevelBackAndTheLastOneResumesEverything)
    {
        ASSERT_TRUE(m_manager.pushPauseLevel(level(1), false, kAny));
        ASSERT_TRUE(m_manager.pushPauseLevel(level(4), true, kAny));
        EXPECT_EQ(layers(), "00001");
        EXPECT_TRUE(m_metronome.isPaused(METRONOME_0));
        EXPECT_EQ(m_screen.m_log, "show ");
        m_audio.m_log.clear();
        m_screen.m_log.clear();

        // Level 4's sound resumes, level 1's is paused again; the menu stays as it is.
        ASSERT_TRUE(m_manager.popPauseLevel(level(4), false, kAny));
        EXPECT_EQ(m_audio.m_log, "-8 +2 ");
        EXPECT_EQ(layers(), "01111");
        EXPECT_FALSE(m_metronome.isPaused(METRONOME_0));
        EXPECT_EQ(m_screen.m_log, "");
        expectGamePaused(true);

        // The last pop hides the menu even without being asked to.
        m_audio.m_log.clear();
        ASSERT_TRUE(m_manager.popPauseLevel(level(1), false, kAny));
        EXPECT_EQ(m_audio.m_log, "-2 ");
        EXPECT_EQ(m_screen.m_log, "hide ");
        EXPECT_EQ(layers(), "11111");
        EXPECT_EQ(m_manager.getCurrentPauseLevel(), GamePauseLevel_None);
        EXPECT_EQ(m_manager.getPauseControllerId(), kAny);
        expectGamePaused(false);
    }

    TEST_F(GamePauseTest, PauseAndResumeAreNotCounted)
    {
        m_manager.pauseGame();
        m_manager.pauseGame();
        m_manager.resumeGame();
        expectGamePaused(false);
        // Resuming again takes nothing further back.
        m_manager.resumeGame();
        m_manager.pauseGame();
        expectGamePaused(true);
    }

    TEST_F(GamePauseTest, UpdatePauseArbitratesTheSystemLevel)
    {
        struct Case
        {
            const char* name;
            bool canPause;   // S
            bool canShowMenu; // M
            bool system;     // F
            bool menuShown;  // D
            uint32_t top;    // 0: empty; 2 makes T
            uint32_t topAfter;
            const char* menuCalls;
        };
        const Case cases[] = {
            {"no screen pause pops the system level", false, true, false, true, 2, 0, "hide "},
            {"no screen pause leaves other levels", false, true, true, false, 1, 1, ""},
            {"no screen pause on an empty stack", false, true, true, false, 0, 0, ""},
            {"system pause pushes level 2 with the menu", true, true, true, false, 0, 2, "show "},
            {"system pause pushes level 2 without the menu", true, false, true, false, 0, 2, ""},
            {"system pause shows a missing menu", true, true, true, false, 2, 2, "show "},
            {"system pause hides a menu it may not show", true, false, true, true, 2, 2, "hide "},
            {"system pause keeps a shown menu", true, true, true, true, 2, 2, ""},
            {"system pause under another level", true, true, true, false, 1, 1, ""},
            {"system resume without a menu pops level 2", true, false, false, false, 2, 0, "hide "},
            {"system level kept while its menu may show", true, true, false, false, 2, 2, "show "},
            {"system level kept with its menu shown", true, true, false, true, 2, 2, ""},
            {"no system level, nothing to do", true, false, false, true, 1, 1, ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_manager.clearPauseLevels();
            m_manager.resumeGame();
            if (c.top != 0)
            {
                ASSERT_TRUE(m_manager.pushPauseLevel(level(c.top), false, kAny));
            }
            m_screen.m_canPause = c.canPause;
            m_screen.m_canShowMenu = c.canShowMenu;
            m_screen.m_menuShown = c.menuShown;
            m_screen.m_log.clear();
            m_system.setSystemPauseRequested(c.system);

            m_manager.updatePause();

            EXPECT_EQ(m_manager.getCurrentPauseLevel(), level(c.topAfter));
            EXPECT_EQ(m_screen.m_log, c.menuCalls);
            EXPECT_EQ(m_manager.isInPause(), c.topAfter != 0);
        }
    }

    TEST_F(GamePauseTest, WithoutAScreenThePauseQuestionsAnswerNo)
    {
        m_manager.setCurrentGameScreen(nullptr);
        EXPECT_FALSE(m_manager.canShowPauseMenu());
        EXPECT_FALSE(m_manager.isPauseMenuShown());
        m_manager.showPauseMenu(true);
        // The system level is not kept without a screen that can pause.
        m_system.setSystemPauseRequested(true);
        ASSERT_TRUE(m_manager.pushPauseLevel(level(2), true, kAny));
        m_manager.updatePause();
        EXPECT_EQ(m_manager.getCurrentPauseLevel(), GamePauseLevel_None);
        EXPECT_EQ(m_screen.m_log, "");
    }
}
