// A map named at start-up is played: the framework keeps it once its cooked file is found, the
// game's first screen asks for a loading screen, and the loading screen hands over to the
// gameplay screen once the map's world, read by the world manager's loader, is active.

#include "FrameworkTestEnv.h"
#include "GameDataFiles.h"

#include "application/ApplicationFramework.h"
#include "files/path/FileServer.h"
#include "game/flow/Q4Q_GS_Gameplay.h"
#include "game/flow/Q4Q_GS_Init.h"
#include "game/flow/Q4Q_GameManager.h"
#include "game/flow/Q4Q_GameScreen.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace TYG::test::start_map
{
    using TYG::Test::FrameworkTest;
    using TYG::Test::TracingFileManager;

    // A space in a folder name: it reaches the game unchanged.
    constexpr const char* kLevel = "world/start maps/level.isc";
    constexpr const char* kTemplate = "world/actors/marker.tpl";
    constexpr uint32_t kMaxFrames = 300;
    constexpr uint32_t kMaxLoadingFrames = 10000; // at most about 10 s of waiting for the loader

    /// Where the engine reads a data file from; the file server exists once the boot runs.
    std::string cooked(const char* path)
    {
        String8 text;
        FileServer::getCooked(Path(path)).getString(text);
        return text.cStr();
    }

    /// The level, one actor of an empty template, as cooked files.
    void putLevel(TracingFileManager& files)
    {
        Actor_Template marker;
        files.put(cooked(kTemplate).c_str(), Test::templateFileBytes(marker));
        Scene level;
        Actor* actor = new (MemoryId::ID_NEW) Actor;
        actor->setUserFriendly(String8("marker"));
        actor->setTemplatePath(Path(kTemplate));
        level.registerPickable(actor);
        files.put(cooked(kLevel).c_str(), Test::sceneFileBytes(level));
    }

    std::string currentName()
    {
        const GameManager* manager = GameManager::get();
        const GameScreen* screen = manager != nullptr ? manager->getCurrentGameScreenInstance() : nullptr;
        return screen != nullptr ? screen->GetObjectClassName() : "none";
    }

    /// Whether the world manager holds a world of that map.
    bool hasWorldOf(const char* map)
    {
        const WorldManager* worlds = Singletons::get()->getWorldManager();
        for (uint32_t i = 0; worlds != nullptr && i < worlds->getWorldCount(); ++i)
            if (worlds->getWorldAt(i)->getPath() == Path(map))
                return true;
        return false;
    }

    class StartMapTest : public FrameworkTest
    {
    protected:
        void TearDown() override
        {
            FrameworkTest::TearDown();
            ApplicationFramework::setStartupOptionText(nullptr);
        }

        /// Boots with the option text, the level written before the game starts, as on a device.
        ApplicationFramework_iOS* bootWith(const char* optionText)
        {
            ApplicationFramework::setStartupOptionText(optionText);
            installTracingAdapters();
            AdapterRegistry::getInstance()->registerCreator("FileManager_TYG", [] {
                auto* files = new (MemoryId::ID_MANAGERS) TracingFileManager();
                putLevel(*files);
                Singletons::get()->setFileManager(files, true);
            });
            bootFramework(new ApplicationFramework_iOS());
            return getRunningFramework();
        }
    };

    TEST_F(StartMapTest, AStartMapIsLoadedAndPlayedAfterTheFirstAndTheLoadingScreens)
    {
        ApplicationFramework_iOS* framework = bootWith((std::string("map=") + kLevel).c_str());
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        EXPECT_EQ(Singletons::get()->getConfig().m_startMap, String8(kLevel));
        Q4Q_GameManager* manager = Q4Q_GameManager::get();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->getLoadMapRequested());
        EXPECT_EQ(manager->getNextMapToLoad(), Path(kLevel));

        std::vector<std::string> seen{currentName()};
        auto isPlaying = [] {
            const auto* gameplay = dynamic_cast<const Q4Q_GS_Gameplay*>(GameManager::get()->getCurrentGameScreenInstance());
            return gameplay != nullptr && gameplay->getState() == Q4Q_GS_Gameplay::GameplayState_Running;
        };
        uint32_t frames = 0;
        // Frames run unthrottled while the loader thread works: on a busy machine 300 of them can
        // pass before it is done, so each frame that is not playing yet gives it a moment.
        for (; frames < kMaxLoadingFrames && !isPlaying(); ++frames)
        {
            runFrame();
            if (currentName() != seen.back())
                seen.push_back(currentName());
            if (!isPlaying())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(isPlaying()) << "after " << frames << " frames on " << currentName();
        EXPECT_EQ(seen, (std::vector<std::string>{"Q4Q_GS_Init", "Q4Q_GS_Loading", "Q4Q_GS_Gameplay"}));
        EXPECT_FALSE(manager->getLoadMapRequested()) << "the request was taken";

        auto* gameplay = dynamic_cast<Q4Q_GS_Gameplay*>(manager->getCurrentGameScreenInstance());
        World* world = gameplay->getWorld();
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->getPath(), Path(kLevel));
        EXPECT_TRUE(world->isFinalizedLoad());
        EXPECT_TRUE(world->isActive());
        EXPECT_TRUE(world->getAllowUpdate());
        EXPECT_TRUE(hasWorldOf(kLevel));
        Scene* root = world->getFirstScene();
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->getActors().size(), 1u);
        EXPECT_EQ(root->getActors()[0]->getUserFriendly(), String8("marker"));

        // The level keeps playing; the screens that handed over are gone.
        for (uint32_t i = 0; i < 30; ++i)
            runFrame();
        EXPECT_TRUE(isPlaying());
        ASSERT_EQ(manager->getGameScreens().size(), 1u);
        EXPECT_EQ(manager->getGameScreens()[0], gameplay);
        EXPECT_TRUE(world->isActive());
    }

    TEST_F(StartMapTest, WithoutAPlayableStartMapTheGameStaysOnItsFirstScreen)
    {
        struct Case
        {
            const char* optionText;
            const char* map; // a world the game must not load
        };
        for (const Case& c : {Case{"map=world/maps/missing.isc", "world/maps/missing.isc"}, Case{"", kLevel}})
        {
            SCOPED_TRACE(c.optionText);
            ApplicationFramework_iOS* framework = bootWith(c.optionText);
            ASSERT_NE(framework, nullptr);
            ASSERT_TRUE(framework->isReady());
            EXPECT_TRUE(Singletons::get()->getConfig().m_startMap.isEmpty());
            Q4Q_GameManager* manager = Q4Q_GameManager::get();
            ASSERT_NE(manager, nullptr);
            EXPECT_FALSE(manager->getLoadMapRequested());

            for (uint32_t i = 0; i < 30; ++i)
                runFrame();
            ASSERT_EQ(manager->getGameScreens().size(), 1u);
            EXPECT_TRUE(manager->getNewGameScreens().empty());
            auto* init = dynamic_cast<Q4Q_GS_Init*>(manager->getGameScreens()[0]);
            ASSERT_NE(init, nullptr);
            EXPECT_EQ(init->getState(), Q4Q_GS_Init::InitState_Start);
            EXPECT_EQ(currentName(), "Q4Q_GS_Init");
            EXPECT_FALSE(hasWorldOf(c.map));
            shutdownEngine();
            AdapterRegistry::destroy();
        }
    }
}
