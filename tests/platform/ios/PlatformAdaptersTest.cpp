// The iOS framework's boot with the platform's own adapter creators: every adapter slot of the
// engine record is filled, the start-up and the frames reach each adapter, and the shut-down
// leaves no camera controller manager behind.

#include "FrameworkTestEnv.h"

#include "adapters/Adapter_WWISE/Adapter_WWISE.h"
#include "camera/CameraControllerManager.h"
#include "online/Adapter_CrossPromotion_iOS.h"
#include "online/NetworkServices_iOS.h"
#include "persistence/Adapter_Savegame_iOS.h"
#include "persistence/RewardAdapter_iOS.h"

namespace TYG::test::platform_adapters_test
{
    using TYG::Test::FrameworkTest;

    class PlatformAdaptersTest : public FrameworkTest
    {
    };

    TEST_F(PlatformAdaptersTest, EveryAdapterSlotIsFilledAtBootAndReachedByTheStartUpAndEachFrame)
    {
        ApplicationFramework_iOS* framework = boot();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        Singletons* singletons = Singletons::get();
        ASSERT_NE(singletons, nullptr);

        struct Slot
        {
            const char* name;
            const void* adapter;
        };
        const Slot slots[] = {
            {"gfxAdapter", singletons->getGFXAdapter()},
            {"inputAdapter", singletons->getInputAdapter()},
            {"systemAdapter", singletons->getSystemAdapter()},
            {"audioMiddleware", dynamic_cast<Adapter_WWISE*>(singletons->getAdapter_AudioMiddleware())},
            {"fileManager", singletons->getFileManager()},
            {"threadManager", singletons->getThreadManager()},
            {"savegameAdapter", dynamic_cast<Adapter_Savegame_iOS*>(singletons->getAdapter_Savegame())},
            {"trcManagerAdapter", singletons->getTRCManagerAdapter()},
            {"rewardAdapter", dynamic_cast<RewardAdapter_iOS*>(singletons->getRewardAdapter())},
            {"networkServices", dynamic_cast<NetworkServices_iOS*>(singletons->getNetworkServices())},
            {"crossPromotionAdapter", dynamic_cast<Adapter_CrossPromotion_iOS*>(singletons->getCrossPromotionAdapter())},
        };
        for (const Slot& slot : slots)
            EXPECT_NE(slot.adapter, nullptr) << slot.name << " is empty or not the iOS class";
        Adapter_AudioMiddleware* audio = singletons->getAdapter_AudioMiddleware();
        Adapter_Savegame* saves = singletons->getAdapter_Savegame();
        RewardAdapter* rewards = singletons->getRewardAdapter();
        NetworkServices* network = singletons->getNetworkServices();
        CrossPromotionAdapter* crossPromotion = singletons->getCrossPromotionAdapter();
        ASSERT_TRUE(audio && saves && rewards && network && crossPromotion);

        // The start-up's steps, once each, with the default configuration (everything enabled).
        EXPECT_EQ(audio->getCallCounts().initialize, 1u);
        EXPECT_TRUE(audio->isInitialized());
        EXPECT_EQ(saves->getCallCounts().start, 1u);
        EXPECT_TRUE(saves->isReady());
        EXPECT_EQ(rewards->getCallCounts().setEnabled, 1u);
        EXPECT_TRUE(rewards->isEnabled());
        EXPECT_EQ(network->getCallCounts().initialize, 1u);
        EXPECT_TRUE(network->isInitialized());
        EXPECT_EQ(crossPromotion->getStartCount(), 1u);

        // One update per frame each, none before the first frame.
        constexpr uint32_t kFrames = 3;
        EXPECT_EQ(audio->getCallCounts().update + saves->getCallCounts().update + rewards->getCallCounts().update +
                      network->getCallCounts().update,
                  0u);
        for (uint32_t frame = 0; frame < kFrames; ++frame)
            runFrame();
        EXPECT_EQ(audio->getCallCounts().update, kFrames);
        EXPECT_EQ(saves->getCallCounts().update, kFrames);
        EXPECT_EQ(rewards->getCallCounts().update, kFrames);
        EXPECT_EQ(network->getCallCounts().update, kFrames);
    }

    TEST_F(PlatformAdaptersTest, ShutDownLeavesNoCameraControllerManager)
    {
        ApplicationFramework_iOS* framework = boot();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        runFrame();
        ASSERT_EQ(CameraControllerManager::getManagerCount(), 1u) << "the game interface makes the first";
        ASSERT_NE(CameraControllerManager::getManagerFromId(1), nullptr);

        requestExit();
        shutdownEngine();
        EXPECT_EQ(Singletons::get(), nullptr);
        EXPECT_EQ(CameraControllerManager::getManagerCount(), 0u);
        EXPECT_EQ(CameraControllerManager::getManagerFromId(1), nullptr);
    }
}
