// The first screen's road: a map named at start-up goes through a loading screen to a gameplay
// screen, each handing over to the next; without a map, or without a loading screen to go to,
// the first screen stays.

#include "GameFlowTestEnv.h"

#include "files/path/Path.h"
#include "game/flow/Q4Q_GS_Gameplay.h"
#include "game/flow/Q4Q_GS_Init.h"
#include "game/flow/Q4Q_GS_Loading.h"
#include "game/flow/Q4Q_GSInitializationParameters.h"
#include "game/flow/Q4Q_GSLoading_InitializationParameters.h"
#include "game/flow/Q4Q_GameManager.h"

#include <string>
#include <vector>

namespace TYG::test
{
    namespace
    {
        constexpr const char* kMap = "world/maps/start.isc";
        constexpr uint32_t kMaxSteps = 30;

        std::string currentName(const GameManager& manager)
        {
            const GameScreen* screen = manager.getCurrentGameScreenInstance();
            return screen != nullptr ? screen->GetObjectClassName() : "none";
        }
    }

    using Q4Q_GS_InitTest = GameFlowTest;

    TEST_F(Q4Q_GS_InitTest, AStartMapGoesThroughLoadingToGameplay)
    {
        m_singletons.getConfig().m_startMap = String8(kMap);
        Q4Q_GameManager manager;
        manager.init();
        auto* init = dynamic_cast<Q4Q_GS_Init*>(manager.getNewGameScreens()[0]);
        ASSERT_NE(init, nullptr);

        // The first step creates the loading screen for the map and takes the request.
        manager.updateGameScreens(kStep);
        auto* loading = dynamic_cast<Q4Q_GS_Loading*>(init->getNextScreen());
        ASSERT_NE(loading, nullptr);
        ASSERT_NE(loading->getLoadingParams(), nullptr);
        EXPECT_EQ(loading->getLoadingParams()->loadingMapPath, Path(kMap));
        EXPECT_FALSE(manager.getLoadMapRequested());
        EXPECT_TRUE(manager.getNextMapToLoad().isEmpty());

        // Then, step by step, each screen becomes current after the one before; a current screen
        // is never missing between two steps.
        std::vector<std::string> seen{currentName(manager)};
        Q4Q_GS_Gameplay* gameplay = nullptr;
        for (uint32_t i = 0; i < kMaxSteps && (gameplay == nullptr || gameplay->getState() != Q4Q_GS_Gameplay::GameplayState_Running); ++i)
        {
            manager.updateGameScreens(kStep);
            const std::string name = currentName(manager);
            EXPECT_NE(name, "none") << "after step " << i + 2;
            if (name != seen.back())
                seen.push_back(name);
            if (gameplay == nullptr && loading->getNextScreen() != nullptr)
                gameplay = dynamic_cast<Q4Q_GS_Gameplay*>(loading->getNextScreen());
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"Q4Q_GS_Init", "Q4Q_GS_Loading", "Q4Q_GS_Gameplay"}));
        ASSERT_NE(gameplay, nullptr);
        EXPECT_EQ(gameplay->getState(), Q4Q_GS_Gameplay::GameplayState_Running);
        Path shown;
        gameplay->getInitMapPath(shown);
        EXPECT_EQ(shown, Path(kMap));

        // The screens that handed over are gone at the next walk; only the gameplay screen stays.
        manager.updateGameScreens(kStep);
        ASSERT_EQ(manager.getGameScreens().size(), 1u);
        EXPECT_EQ(manager.getGameScreens()[0], gameplay);
        EXPECT_TRUE(manager.getNewGameScreens().empty());
    }

    TEST_F(Q4Q_GS_InitTest, WithoutAMapOrALoadingScreenTheFirstScreenStays)
    {
        // A game whose "gameScreen" factory knows the first screen only.
        GameInterface firstOnly;
        firstOnly.getGameScreenFactory()->RegisterObject<Q4Q_GS_Init>(Q4Q_GS_Init::GetClassCRCStatic());
        struct Case
        {
            const char* startMap;
            GameInterface* game;
            bool requestKept;
        };
        for (const Case& c : {Case{"", &m_game, false}, Case{kMap, &firstOnly, true}})
        {
            SCOPED_TRACE(c.startMap);
            m_singletons.setGameInterface(c.game);
            m_singletons.getConfig().m_startMap = String8(c.startMap);
            Q4Q_GameManager manager;
            manager.init();
            for (uint32_t i = 0; i < kMaxSteps; ++i)
                manager.updateGameScreens(kStep);
            ASSERT_EQ(manager.getGameScreens().size(), 1u);
            EXPECT_TRUE(manager.getNewGameScreens().empty());
            auto* init = dynamic_cast<Q4Q_GS_Init*>(manager.getGameScreens()[0]);
            ASSERT_NE(init, nullptr);
            EXPECT_EQ(init->getState(), Q4Q_GS_Init::InitState_Start);
            EXPECT_EQ(init->getNextScreen(), nullptr);
            EXPECT_EQ(manager.getCurrentGameScreenInstance(), init);
            EXPECT_EQ(manager.getLoadMapRequested(), c.requestKept);
        }
    }
}
