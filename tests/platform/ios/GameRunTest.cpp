// Whole games, headless: the framework boots the game interface, which makes the game manager,
// then runs a fixed number of frames. What the manager does is seen from outside, through the
// engine record, its events and a few stand-ins of ours.

#include "FrameworkTestEnv.h"
#include "TemplateFileStage.h"

#include "adapters/Adapter_WWISE/Adapter_WWISE.h"
#include "adapters/FileManager_TYG/iOS/FileManager_TYG_iOS.h"
#include "camera/CameraControllerManager.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "events/EventManager.h"
#include "events/EventPlayerActivationChanged.h"
#include "events/IEventListener.h"
#include "files/alias/AliasManager.h"
#include "files/path/FileServer.h"
#include "files/path/Platform.h"
#include "game_management/GameManager.h"
#include "game_management/GameManagerConfig_Template.h"
#include "game_management/GameModeController.h"
#include "game_management/GameScreen.h"
#include "game_management/Player.h"
#include "game_management/PlayerIDInfo.h"
#include "input/ZInputManager.h"
#include "physics/PhysWorld.h"
#include "sound/MetronomeManager.h"
#include "world/Actor.h"
#include "world/BaseObject.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldManager.h"

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace TYG::Test::game_run_test
{
    constexpr const char* kConfigPath = "enginedata/gameconfig/gameconfig.isg";
    constexpr uint32_t kRunFrames = 300;

    /// What every least form the pause reaches says at the moment of a call, in call order.
    std::vector<std::string>& pauseTrace()
    {
        static std::vector<std::string> trace;
        return trace;
    }

    std::string pauseState()
    {
        Singletons* record = Singletons::get();
        PhysWorld* physics = record->getPhysWorld();
        ZInputManager* input = record->getZInputManager();
        CameraControllerManager* camera = CameraControllerManager::getManagerFromId(1);
        std::ostringstream out;
        out << "physics=" << (physics != nullptr && physics->isPaused())
            << " input=" << (input != nullptr && input->isInputPaused(0))
            << " touch=" << record->getInputAdapter()->getTouchSurfacesManager().isListenerLayerPaused(1)
            << " camera=" << (camera != nullptr && camera->isPaused()) << " layers=";
        // One digit per world-update layer, 1 while it updates.
        WorldManager* worlds = WorldManager::getptr();
        for (uint32_t layer = 0; layer < 5; ++layer)
            out << (worlds != nullptr && worlds->getWorldUpdate().isLayerActive(static_cast<WorldUpdateLayer>(layer)));
        return out.str();
    }

    /// The audio middleware, recording its pause-level calls and the other least forms' state.
    class TracingAudio : public Adapter_WWISE
    {
    public:
        bool pauseAudio(uint32_t kind) override
        {
            pauseTrace().push_back("audio.pause " + std::to_string(kind) + " " + pauseState());
            return Adapter_WWISE::pauseAudio(kind);
        }
        bool resumeAudio(uint32_t kind) override
        {
            pauseTrace().push_back("audio.resume " + std::to_string(kind) + " " + pauseState());
            return Adapter_WWISE::resumeAudio(kind);
        }
    };

    /// A screen of ours: pausable, its menu recorded in the pause trace.
    class TestGameScreen : public GameScreen
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TestGameScreen, GameScreen)

    public:
        void update(float) override { ++updates; }
        bool canShowPauseMenu() override { return true; }
        void showPauseMenu(bool show) override
        {
            menuShown = show;
            pauseTrace().push_back(std::string("screen.menu ") + (show ? "1" : "0"));
        }
        bool isPauseMenuShown() override { return menuShown; }

        uint32_t updates = 0;
        bool menuShown = false;
    };

    /// Remembers the frame it became active on.
    class TestController : public GameModeController
    {
    public:
        using GameModeController::GameModeController;
        void onActivate() override
        {
            ++activations;
            activeSince = Singletons::get()->getFrameCounter();
        }

        uint32_t activations = 0;
        uint32_t activeSince = 0;
    };

    /// The players' activation changes as broadcast: seat, joined before, activated.
    class ActivationRecorder : public IEventListener
    {
    public:
        void onEvent(Event* event) override
        {
            auto* changed = event->DynamicCast<EventPlayerActivationChanged>(EventPlayerActivationChanged::GetClassCRCStatic());
            if (changed == nullptr || changed->getPlayer() == nullptr)
                return;
            const Player* player = changed->getPlayer();
            events.push_back(std::to_string(player->getIndex()) + (changed->getJoinedBefore() ? " again" : " first") +
                             (player->getActive() ? " on" : " off"));
        }
        std::vector<std::string> events;
    };

    class GameRunTest : public FrameworkTest
    {
    protected:
        void SetUp() override
        {
            FrameworkTest::SetUp();
            pauseTrace().clear();
        }

        void TearDown() override
        {
            if (m_listening)
                if (EventManager* events = Singletons::get() != nullptr ? Singletons::get()->getEventManager() : nullptr)
                    events->unregisterEvent(EventPlayerActivationChanged::GetClassCRCStatic(), &m_activations);
            if (GameManager* manager = GameManager::get())
                manager->setCurrentGameScreen(nullptr);
            FrameworkTest::TearDown();
        }

        /// The tracing stand-ins, with the real file manager reading the data folder and the
        /// tracing audio middleware.
        ApplicationFramework_iOS* bootWithData()
        {
            installTracingAdapters();
            AdapterRegistry* registry = AdapterRegistry::getInstance();
            registry->registerCreator("FileManager_TYG", [] {
                Singletons::get()->setFileManager(new (MemoryId::ID_MANAGERS) FileManager_TYG_iOS(), true);
            });
            registry->registerCreator("Adapter_WWISE", [] {
                Singletons::get()->setAdapter_AudioMiddleware(new (MemoryId::ID_MANAGERS) TracingAudio(), true);
            });
            bootFramework(new ApplicationFramework_iOS());
            return getRunningFramework();
        }

        void writeDataFile(const std::string& diskPath, const std::vector<unsigned char>& bytes)
        {
            const std::filesystem::path file = m_root / "data" / diskPath;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }

        /// The alias table naming the configuration, and the configuration as the cooker writes
        /// it (class id, then fields), both through the engine's writers.
        void writeGameConfig(GameManagerConfig_Template& config)
        {
            AliasMap aliases;
            aliasSlot slot;
            slot.path = Path(kConfigPath);
            aliases[String8("gameconfig")] = slot;
            ArchiveMemory table(false);
            serializeAliasTable(aliases, table);
            writeDataFile("enginedata/common.alias8",
                          std::vector<unsigned char>(table.getData(), table.getData() + table.getSize()));

            const std::vector<unsigned char> configBytes = TYG::Test::templateFileBytes(config);
            ASSERT_FALSE(configBytes.empty());
            FileServer server;
            server.setPlatform(Platform(Platform::kIOS));
            writeDataFile(server.getDiskPath(server.getCookedPath(Path(kConfigPath), true)).cStr(), configBytes);
        }

        /// kRunFrames frames; before each, the step of the test for that frame (0 based).
        void run(const std::function<void(uint32_t)>& beforeFrame)
        {
            for (uint32_t frame = 0; frame < kRunFrames; ++frame)
            {
                if (beforeFrame)
                    beforeFrame(frame);
                runFrame();
            }
        }

        void listenToActivations()
        {
            Singletons::get()->getEventManager()->registerEvent(EventPlayerActivationChanged::GetClassCRCStatic(), &m_activations);
            m_listening = true;
        }

        ActivationRecorder m_activations;
        bool m_listening = false;
    };

    TEST_F(GameRunTest, WithoutAConfigurationTheDefaultSeatsHoldPlayersWithoutIdentities)
    {
        ApplicationFramework_iOS* framework = bootWithData();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        GameManager* manager = GameManager::get();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->getConfig(), nullptr);

        const uint32_t framesBefore = Singletons::get()->getFrameCounter();
        run(nullptr);
        EXPECT_EQ(Singletons::get()->getFrameCounter() - framesBefore, kRunFrames);

        ASSERT_EQ(GameManager::get(), manager);
        EXPECT_EQ(manager->getMaxLocalPlayers(), 5u);
        EXPECT_EQ(manager->getMaxOnlinePlayers(), 10u);
        ASSERT_EQ(manager->getPlayerList().size(), 10u);
        for (uint32_t seat = 0; seat < 10; ++seat)
        {
            const Player* player = manager->getPlayer(seat);
            ASSERT_NE(player, nullptr) << seat;
            EXPECT_EQ(player->getIndex(), static_cast<int32_t>(seat));
            EXPECT_FALSE(player->getCurrentPlayerIDInfo().isValid()) << seat;
            EXPECT_EQ(manager->getPlayerIDInfo(seat), nullptr) << seat;
            EXPECT_FALSE(player->getActive()) << seat;
        }
        EXPECT_FALSE(manager->isInPause());
    }

    std::vector<unsigned char> bytesOf(const ArchiveMemory& archive)
    {
        return std::vector<unsigned char>(archive.getData(), archive.getData() + archive.getSize());
    }

    /// Every actor's persistent bytes, by identity.
    std::map<uint32_t, std::vector<unsigned char>> snapshots(GameManager::CheckpointArchiveMap& archives)
    {
        std::map<uint32_t, std::vector<unsigned char>> out;
        for (GameManager::CheckpointArchiveMap::iterator it = archives.begin(); it != archives.end(); ++it)
            out[it->first.GetValue()] = bytesOf(it->second);
        return out;
    }

    TEST_F(GameRunTest, AConfiguredGamePlaysItsScreenModePausesAndCheckpoint)
    {
        GameManagerConfig_Template written;
        for (const char* id : {"anna", "karl"})
        {
            auto* identity = new PlayerIDInfo;
            identity->m_id = id;
            identity->m_family = "humans";
            written.getPlayersIDInfo().push_back(identity);
        }
        writeGameConfig(written);
        ApplicationFramework_iOS* framework = bootWithData();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        GameManager* manager = GameManager::get();
        ASSERT_NE(manager, nullptr);

        // The configuration came through the alias, the file manager and the template database.
        ASSERT_NE(manager->getConfig(), nullptr);
        ASSERT_EQ(manager->getPlayerList().size(), 10u);
        EXPECT_EQ(manager->getPlayer(0)->getCurrentPlayerIDInfo(), StringID("anna"));
        EXPECT_EQ(manager->getPlayer(1)->getCurrentPlayerIDInfo(), StringID("karl"));
        EXPECT_FALSE(manager->getPlayer(2)->getCurrentPlayerIDInfo().isValid());

        TestGameScreen screen;
        manager->setCurrentGameScreen(&screen);
        SafeArray<GameModeController*>& table = manager->getGameModeControllers();
        table.resize(1);
        table[0] = nullptr;
        manager->registerGameModeController<TestController>(0);
        auto& controller = *static_cast<TestController*>(manager->getGameModeController(0));
        listenToActivations();

        // Actors of the players and of a map of ours, alive for the run only.
        std::vector<std::unique_ptr<BaseObject>> playerActors;
        auto world = std::make_unique<World>();
        Scene* root = new Scene; // owned by the world
        world->addScene(root);
        Actor* door = new Actor;
        door->setUserFriendly(String8("door"));
        root->registerPickable(door);
        Actor* lever = new Actor;
        lever->setUserFriendly(String8("lever"));
        root->registerPickable(lever);
        vector<Pickable*> mapActors;
        mapActors.push_back(door);
        mapActors.push_back(lever);
        GameManager::CheckpointArchiveMap saved;
        std::map<uint32_t, std::vector<unsigned char>> savedBytes;

        MetronomeManager* beats = Singletons::get()->getMetronomeManager();
        std::vector<bool> refusals;
        std::vector<std::string> beatStates;
        const std::string paused = "physics=1 input=1 touch=1 camera=1 layers=";
        const std::string allPaused = paused + "01111"; // level 1 stops layer 0
        const std::string deepPaused = paused + "00001"; // level 4, layers 0 to 3
        const std::string nonePaused = "physics=0 input=0 touch=0 camera=0 layers=11111";
        run([&](uint32_t frame) {
            switch (frame)
            {
                case 5:
                    for (uint32_t seat : {0u, 1u})
                    {
                        playerActors.push_back(std::make_unique<BaseObject>());
                        manager->getPlayer(seat)->registerActor(playerActors.back()->getRef(), 0,
                                                                manager->getCurrentGameScreen(), false, true, false, -1);
                    }
                    break;
                case 10: manager->setPlayerActive(true, 0, 0, false); break;
                case 20: manager->setPlayerActive(true, 1, 1, false); break;
                case 30:
                    EXPECT_EQ(controller.activations, 0u);
                    manager->changePlayerMode(manager->getPlayer(0), 0, true);
                    manager->changePlayerMode(manager->getPlayer(1), 0, true);
                    break;
                case 50:
                    EXPECT_TRUE(manager->pushPauseLevel(static_cast<GamePauseLevel>(1), false, 0xFFFFFFFFu));
                    break;
                case 60:
                    refusals.push_back(manager->pushPauseLevel(static_cast<GamePauseLevel>(1), false, 0xFFFFFFFFu));
                    beatStates.push_back(beats != nullptr && beats->isPaused(METRONOME_0) ? "beats off" : "beats on");
                    break;
                case 70: EXPECT_TRUE(manager->pushPauseLevel(static_cast<GamePauseLevel>(4), true, 3)); break;
                case 80:
                    refusals.push_back(manager->popPauseLevel(static_cast<GamePauseLevel>(4), false, 5));
                    refusals.push_back(manager->popPauseLevel(static_cast<GamePauseLevel>(1), false, 3));
                    beatStates.push_back(beats != nullptr && beats->isPaused(METRONOME_0) ? "beats off" : "beats on");
                    break;
                case 90: EXPECT_TRUE(manager->popPauseLevel(static_cast<GamePauseLevel>(4), false, 3)); break;
                case 110:
                    // Frames ran while paused: the step left every least form paused.
                    EXPECT_EQ(pauseState(), allPaused);
                    EXPECT_TRUE(manager->isInPause());
                    beatStates.push_back(beats != nullptr && beats->isPaused(METRONOME_0) ? "beats off" : "beats on");
                    break;
                case 120: EXPECT_TRUE(manager->popPauseLevel(static_cast<GamePauseLevel>(1), false, 0xFFFFFFFFu)); break;
                case 130:
                    lever->disable();
                    manager->saveActorsCheckpointData(saved, mapActors);
                    savedBytes = snapshots(saved);
                    // The save jobs on the engine's scheduler: the last one marks the save done.
                    manager->requestCheckpointSave(root);
                    manager->startCheckpointSave();
                    manager->waitCheckpointSave();
                    EXPECT_EQ(manager->getCheckpointSaveList().size(), 2u);
                    EXPECT_TRUE(manager->isCheckpointSaved());
                    break;
                case 131: EXPECT_FALSE(manager->isCheckpointSaved()) << "the step takes the save's end once"; break;
                case 140:
                    door->disable();
                    lever->enable();
                    break;
                case 200:
                    manager->setPlayerActive(false, 1, -1, false);
                    manager->restoreActorsCheckpointData(saved, world.get());
                    break;
                case 210: manager->setPlayerActive(true, 1, 1, false); break;
                default: break;
            }
        });

        // Activation: each seat's first join, then seat 1 leaves and comes back.
        EXPECT_EQ(m_activations.events, (std::vector<std::string>{"0 first on", "1 first on", "1 again off", "1 again on"}));

        // The mode: active once, from the step both players entered it, through seat 1's return.
        EXPECT_TRUE(controller.isActive());
        EXPECT_EQ(controller.activations, 1u);
        EXPECT_EQ(manager->getPlayer(0)->getCurrentMode(), 0);
        EXPECT_EQ(manager->getPlayer(1)->getCurrentMode(), 0);
        EXPECT_EQ(screen.updates, kRunFrames);

        // Pauses: every least form is paused before the audio hears of a level and still paused
        // when it resumes one; the last pop resumes them all and hides the menu.
        EXPECT_EQ(refusals, (std::vector<bool>{false, false, false}));
        EXPECT_EQ(beatStates, (std::vector<std::string>{"beats on", "beats off", "beats on"}));
        const std::vector<std::string> expectedPauses = {
            "audio.pause 2 " + allPaused,   "audio.pause 8 " + deepPaused, "screen.menu 1",
            "audio.resume 8 " + deepPaused, "audio.pause 2 " + allPaused,  "audio.resume 2 " + allPaused,
            "screen.menu 0"};
        EXPECT_EQ(pauseTrace(), expectedPauses);
        EXPECT_EQ(pauseState(), nonePaused);
        EXPECT_FALSE(manager->isInPause());
        EXPECT_EQ(manager->getCurrentPauseLevel(), GamePauseLevel_None);

        // The checkpoint: the map's state as saved, and saved again, the same bytes.
        EXPECT_TRUE(door->isEnabled());
        EXPECT_FALSE(lever->isEnabled());
        ASSERT_EQ(savedBytes.size(), 2u);
        GameManager::CheckpointArchiveMap again;
        manager->saveActorsCheckpointData(again, mapActors);
        EXPECT_EQ(snapshots(again), savedBytes);

        manager->setCurrentGameScreen(nullptr);
        world.reset();
        playerActors.clear();
    }
}
