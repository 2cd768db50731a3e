#include "application/Singletons.h"

#include "animation/AnimManager.h"
#include "application/EngineSignature.h"
#include "core/memory/Memory.h"
#include "core/object/IdServer.h"
#include "core/thread/TYG_ThreadManager.h"
#include "core/thread/TaskManager.h"
#include "files/alias/AliasManager.h"
#include "files/bundle/BundleManager.h"
#include "files/path/FileServer.h"
#include "game_management/CheatManager.h"
#include "game_management/GameManager.h"
#include "game_management/SceneConfigManager.h"
#include "input/InputAdapter.h"
#include "online/CrossPromotionAdapter.h"
#include "online/NetworkServices.h"
#include "online/TRCManagerAdapter.h"
#include "persistence/Adapter_Savegame.h"
#include "persistence/RewardAdapter.h"
#include "registration/GameInterface.h"
#include "render/GFXAdapter.h"
#include "render/UVAtlasManager.h"
#include "render/View.h"
#include "sound/Adapter_AudioMiddleware.h"
#include "sound/MetronomeManager.h"
#include "fx/FeedbackFXManager.h"
#include "files/resource/ResourceManager.h"
#include "world/Scheduler.h"
#include "world/WorldManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    using TYG::Singletons;

    std::vector<std::string> g_journal;

    void record(const char* member, bool created)
    {
        g_journal.push_back(std::string(created ? "+" : "-") + member);
    }

    // Adapters whose shut-down calls land in the same journal as the record's steps.
    struct ProbeGFXAdapter : TYG::GFXAdapter
    {
        void init() override {}
        TYG::String8 getAdapterName() const override { return TYG::String8("Probe"); }
        void setVertexShaderConstantF(uint32_t, const float*, uint32_t) override {}
        void setPixelShaderConstantF(uint32_t, const float*, uint32_t) override {}
        void drawViewFrame(TYG::View*) override {}
        void destroyResources() override { g_journal.push_back("gfxAdapter.destroyResources"); }
        void releaseManagers() override { g_journal.push_back("gfxAdapter.releaseManagers"); }
    };
    struct ProbeAudio : TYG::Adapter_AudioMiddleware
    {
        void shutdown() override { g_journal.push_back("audioMiddleware.shutdown"); }
    };
    struct ProbeNetwork : TYG::NetworkServices
    {
        void initialize(uint32_t type) override
        {
            m_calls.push_back("initialize");
            TYG::NetworkServices::initialize(type);
        }
        void update() override { m_calls.push_back("update"); }
        void shutdown() override
        {
            m_calls.push_back("shutdown");
            g_journal.push_back("networkServices.shutdown");
        }
        std::vector<std::string> m_calls; // every call received, oldest first
    };
    struct ProbeSystemAdapter : TYG::SystemAdapter
    {
        double m_elapsed = 0.0;
        double getElapsedTimeSinceMark() override { return m_elapsed; }
        void showMessage(const TYG::String8&, const TYG::String8&) override {}
        uint32_t showMessageBox(const TYG::String8&, const TYG::String8&, uint32_t, uint32_t answer) override { return answer; }
    };

    class SingletonsLifecycleTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != nullptr)
                GTEST_SKIP() << "another engine record exists";
            g_journal.clear();
            Singletons::setStepObserver(&record);
        }
        void TearDown() override
        {
            Singletons::setStepObserver(nullptr);
            TYG::destroyScheduler();
        }

        // Hands the record one object of every member the framework or the adapter creation fills.
        void handOverFrameworkMembers(Singletons& record)
        {
            record.setInputAdapter(new TYG::InputAdapter(), true);
            record.setMetronomeManager(new TYG::MetronomeManager(), true);
            record.setCheatManager(new TYG::CheatManager(), true);
            record.setGameInterface(new TYG::GameInterface(), true);
            record.setRewardAdapter(new TYG::RewardAdapter(), true);
            record.setNetworkServices(new ProbeNetwork(), true);
            record.setCrossPromotionAdapter(new TYG::CrossPromotionAdapter(), true);
            record.setFeedbackFXManager(new TYG::FeedbackFXManager(), true);
            record.setAdapter_Savegame(new TYG::Adapter_Savegame(), true);
            record.setResourceManager(new TYG::ResourceManager(), true);
            record.setAdapter_AudioMiddleware(new ProbeAudio(), true);
            record.setGFXAdapter(new ProbeGFXAdapter(), true);
            record.setSystemAdapter(new ProbeSystemAdapter(), true);
            record.setTRCManagerAdapter(new TYG::TRCManagerAdapter(), true);
        }
    };

    std::vector<std::string> expectedCreation()
    {
        return {"+scheduler", "+threadManager", "+idServer", "+engineSignature", "+eventManager", "+physWorld",
                "+mainView", "+baseObjectFactory", "+config", "+fileServer", "+dlcManager",
                "+animManager", "+waypointsManager", "+regionsManager", "+actorsManager", "+templateDatabase",
                "+stimsManager", "+bundleManager", "+uiMenuManager", "+uiTextManager", "+contextIconsManager",
                "+worldManager", "+rewardManager", "+aliasManager", "+uvAtlasManager", "+sceneConfigManager",
                "+localisationManager", "+zInputManager", "+metaPreload"};
    }

    TEST_F(SingletonsLifecycleTest, InitCreatesTheManagersInOrderOnce)
    {
        Singletons record;
        record.getConfig().m_demoMode = true;
        record.init();
        EXPECT_EQ(g_journal, expectedCreation());
        EXPECT_TRUE(record.isInitialised());
        EXPECT_FALSE(record.getConfig().m_demoMode) << "init starts from the configuration's defaults";

        // The managers are the process-wide instances the rest of the engine reaches.
        EXPECT_EQ(record.getThreadManager(), TYG::ThreadManager::getptr());
        EXPECT_EQ(record.getIdServer(), TYG::IdServer::getptr());
        EXPECT_EQ(record.getFileServer(), TYG::FileServer::getptr());
        EXPECT_EQ(record.getAnimManager(), TYG::AnimManager::getptr());
        EXPECT_EQ(record.getBundleManager(), TYG::BundleManager::getptr());
        EXPECT_EQ(record.getWorldManager(), TYG::WorldManager::getptr());
        EXPECT_EQ(record.getAliasManager(), TYG::AliasManager::getptr());
        EXPECT_EQ(record.getUVAtlasManager(), TYG::UVAtlasManager::getptr());
        EXPECT_EQ(record.getSceneConfigManager(), TYG::SceneConfigManager::getptr());
        EXPECT_NE(TYG::Scheduler::get(), nullptr);
        EXPECT_NE(TYG::EngineSignature::get(), nullptr);
        EXPECT_EQ(record.getCheatManager(), nullptr);
        EXPECT_EQ(record.getGFXAdapter(), nullptr) << "adapters come later, from the adapter creation";

        TYG::View* mainView = record.getMainView();
        ASSERT_NE(mainView, nullptr);
        EXPECT_EQ(TYG::View::getMainView(), mainView);
        EXPECT_EQ(TYG::View::getCurrentView(), mainView);
        EXPECT_EQ(mainView->getName(), "main");
        EXPECT_EQ(mainView->getMaskId(), 2u);
        EXPECT_EQ(mainView->getPriority(), 1u);
        EXPECT_TRUE(mainView->isActive());
        EXPECT_NE(mainView->getCamera(), nullptr);

        TYG::EventManager* events = record.getEventManager();
        g_journal.clear();
        record.init();
        EXPECT_TRUE(g_journal.empty());
        EXPECT_EQ(record.getEventManager(), events);
        record.destroy(false);
    }

    TEST_F(SingletonsLifecycleTest, DestroyDeletesInOrderOnceAndForgetsEverything)
    {
        Singletons record;
        record.init();
        handOverFrameworkMembers(record);
        g_journal.clear();
        record.destroy(false);

        const std::vector<std::string> expected = {
            "-worldManager", "-baseObjectFactory", "-inputAdapter", "-metronomeManager", "-cheatManager",
            "-gameInterface", "-actorsManager", "-rewardAdapter", "-rewardManager", "networkServices.shutdown",
            "-networkServices", "-regionsManager", "-waypointsManager", "-stimsManager", "-animManager",
            "-uiMenuManager", "-uiTextManager", "-contextIconsManager", "-physWorld", "-crossPromotionAdapter",
            "-eventManager", "-feedbackFXManager", "-mainView", "-savegameAdapter",
            "gfxAdapter.destroyResources", "-resourceManager", "audioMiddleware.shutdown", "-audioMiddleware",
            "gfxAdapter.releaseManagers", "-gfxAdapter", "-dlcManager", "-idServer", "-bundleManager",
            "-systemAdapter", "-trcManagerAdapter", "-threadManager", "-aliasManager", "-uvAtlasManager",
            "-sceneConfigManager", "-localisationManager", "-zInputManager", "-templateDatabase", "-fileServer",
            "-config", "-metaPreload", "-engineSignature"};
        EXPECT_EQ(g_journal, expected);

        EXPECT_FALSE(record.isInitialised());
        EXPECT_EQ(record.getWorldManager(), nullptr);
        EXPECT_EQ(record.getMainView(), nullptr);
        EXPECT_EQ(record.getSystemAdapter(), nullptr);
        EXPECT_EQ(record.getThreadManager(), nullptr);
        EXPECT_EQ(TYG::View::getMainView(), nullptr);
        EXPECT_EQ(TYG::View::getCurrentView(), nullptr);
        EXPECT_TRUE(TYG::View::getViews().empty());
        EXPECT_EQ(TYG::EngineSignature::get(), nullptr);
        EXPECT_EQ(TYG::IdServer::getptr(), nullptr);

        g_journal.clear();
        record.destroy(false);
        EXPECT_TRUE(g_journal.empty());

        // The record can start again.
        record.init();
        EXPECT_EQ(g_journal, expectedCreation());
        record.destroy(false);
    }

    TEST_F(SingletonsLifecycleTest, DestroyOnlyForgetsWhatItWasLent)
    {
        TYG::GameInterface lentInterface;
        ProbeNetwork lentNetwork;
        Singletons record;
        record.init();
        record.setGameInterface(&lentInterface);
        record.setNetworkServices(&lentNetwork);
        EXPECT_TRUE(record.ownsMember("eventManager"));
        EXPECT_FALSE(record.ownsMember("gameInterface"));
        EXPECT_FALSE(record.ownsMember("networkServices"));
        EXPECT_FALSE(record.ownsMember("noSuchMember"));

        g_journal.clear();
        record.destroy(false);
        for (const std::string& step : g_journal)
        {
            EXPECT_NE(step, "-gameInterface");
            EXPECT_NE(step, "networkServices.shutdown");
        }
        EXPECT_EQ(record.getGameInterface(), nullptr);
        EXPECT_EQ(record.getNetworkServices(), nullptr);
        EXPECT_TRUE(lentNetwork.m_calls.empty());
    }

    TEST_F(SingletonsLifecycleTest, ARecordLeftInitialisedGivesBackWhatItOwns)
    {
        {
            Singletons record;
            record.init();
            record.setRewardAdapter(new TYG::RewardAdapter(), true);
            g_journal.clear();
        }
        ASSERT_FALSE(g_journal.empty());
        EXPECT_EQ(g_journal.front(), "-worldManager");
        EXPECT_EQ(TYG::IdServer::getptr(), nullptr);
    }

    // In a child process: the pool goes for good there, and the strings of this process keep theirs.
    TEST_F(SingletonsLifecycleTest, ShutDownEndsWithTheStringPool)
    {
        EXPECT_EXIT(
            {
                Singletons record;
                record.init();
                g_journal.clear();
                record.destroy();
                const bool ok = !TYG::String8::hasPool() && !g_journal.empty() && g_journal.back() == "-stringPool" &&
                                g_journal[g_journal.size() - 2] == "-engineSignature";
                _exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }

    TEST(SingletonsTest, TheFirstRecordIsTheOneUntilItIsDestroyed)
    {
        EXPECT_EQ(Singletons::get(), nullptr);
        {
            Singletons record;
            EXPECT_EQ(Singletons::get(), &record);
            {
                Singletons second;
                EXPECT_EQ(Singletons::get(), &record);
            }
            EXPECT_EQ(Singletons::get(), &record);
        }
        EXPECT_EQ(Singletons::get(), nullptr);
    }

    TEST(SingletonsTest, FindsTheThreadAndTaskManagersThatExist)
    {
        Singletons record;
        EXPECT_EQ(record.getThreadManager(), nullptr);
        EXPECT_EQ(record.getTaskManager(), nullptr);
        {
            TYG::TYG_ThreadManager threads;
            TYG::TaskManager* tasks = TYG::TaskManager::createInstance();
            EXPECT_EQ(record.getThreadManager(), &threads);
            EXPECT_EQ(record.getTaskManager(), tasks);
            TYG::TaskManager::releaseInstance();
        }
        EXPECT_EQ(record.getThreadManager(), nullptr);
        EXPECT_EQ(record.getTaskManager(), nullptr);
    }

    TEST(SingletonsTest, EverySetterFeedsItsGetterAndOwnershipFollowsTheHandOver)
    {
        struct Case
        {
            const char* member;
            void (*set)(Singletons&, void*, bool);
            void* (*get)(const Singletons&);
        };
#define TYG_CASE(member, Type, getter, setter)                                                  \
    Case{member, [](Singletons& s, void* p, bool own) { s.setter(static_cast<TYG::Type*>(p), own); }, \
         [](const Singletons& s) -> void* { return s.getter(); }}
        const Case cases[] = {
            TYG_CASE("idServer", IdServer, getIdServer, setIdServer),
            TYG_CASE("gfxAdapter", GFXAdapter, getGFXAdapter, setGFXAdapter),
            TYG_CASE("inputAdapter", InputAdapter, getInputAdapter, setInputAdapter),
            TYG_CASE("systemAdapter", SystemAdapter, getSystemAdapter, setSystemAdapter),
            TYG_CASE("audioMiddleware", Adapter_AudioMiddleware, getAdapter_AudioMiddleware, setAdapter_AudioMiddleware),
            TYG_CASE("fileManager", FileManager, getFileManager, setFileManager),
            TYG_CASE("dlcManager", DlcManagerMobile, getDlcManager, setDlcManager),
            TYG_CASE("threadManager", ThreadManager, getThreadManager, setThreadManager),
            TYG_CASE("savegameAdapter", Adapter_Savegame, getAdapter_Savegame, setAdapter_Savegame),
            TYG_CASE("trcManagerAdapter", TRCManagerAdapter, getTRCManagerAdapter, setTRCManagerAdapter),
            TYG_CASE("rewardAdapter", RewardAdapter, getRewardAdapter, setRewardAdapter),
            TYG_CASE("rewardManager", RewardManager, getRewardManager, setRewardManager),
            TYG_CASE("resourceManager", ResourceManager, getResourceManager, setResourceManager),
            TYG_CASE("animManager", AnimManager, getAnimManager, setAnimManager),
            TYG_CASE("eventManager", EventManager, getEventManager, setEventManager),
            TYG_CASE("physWorld", PhysWorld, getPhysWorld, setPhysWorld),
            TYG_CASE("fileServer", FileServer, getFileServer, setFileServer),
            TYG_CASE("gameInterface", GameInterface, getGameInterface, setGameInterface),
            TYG_CASE("actorsManager", ActorsManager, getActorsManager, setActorsManager),
            TYG_CASE("templateDatabase", TemplateDatabase, getTemplateDatabase, setTemplateDatabase),
            TYG_CASE("stimsManager", StimsManager, getStimsManager, setStimsManager),
            TYG_CASE("waypointsManager", WaypointsManager, getWaypointsManager, setWaypointsManager),
            TYG_CASE("regionsManager", RegionsManager, getRegionsManager, setRegionsManager),
            TYG_CASE("cheatManager", CheatManager, getCheatManager, setCheatManager),
            TYG_CASE("metronomeManager", MetronomeManager, getMetronomeManager, setMetronomeManager),
            TYG_CASE("baseObjectFactory", ObjectFactory, getBaseObjectFactory, setBaseObjectFactory),
            TYG_CASE("feedbackFXManager", FeedbackFXManager, getFeedbackFXManager, setFeedbackFXManager),
            TYG_CASE("uiMenuManager", UIMenuManager, getUIMenuManager, setUIMenuManager),
            TYG_CASE("uiTextManager", UITextManager, getUITextManager, setUITextManager),
            TYG_CASE("contextIconsManager", ContextIconsManager, getContextIconsManager, setContextIconsManager),
            TYG_CASE("bundleManager", BundleManager, getBundleManager, setBundleManager),
            TYG_CASE("networkServices", NetworkServices, getNetworkServices, setNetworkServices),
            TYG_CASE("worldManager", WorldManager, getWorldManager, setWorldManager),
            TYG_CASE("aliasManager", AliasManager, getAliasManager, setAliasManager),
            TYG_CASE("uvAtlasManager", UVAtlasManager, getUVAtlasManager, setUVAtlasManager),
            TYG_CASE("sceneConfigManager", SceneConfigManager, getSceneConfigManager, setSceneConfigManager),
            TYG_CASE("localisationManager", LocalisationManager, getLocalisationManager, setLocalisationManager),
            TYG_CASE("zInputManager", ZInputManager, getZInputManager, setZInputManager),
            TYG_CASE("metaPreload", MetaPreres, getMetaPreload, setMetaPreload),
            TYG_CASE("crossPromotionAdapter", CrossPromotionAdapter, getCrossPromotionAdapter, setCrossPromotionAdapter),
        };
#undef TYG_CASE
        // Never dereferenced: the record is not initialised, so nothing is ever deleted.
        alignas(16) static char tokens[sizeof(cases) / sizeof(cases[0])][16];
        const size_t count = sizeof(cases) / sizeof(cases[0]);
        Singletons record;
        for (size_t i = 0; i < count; ++i)
            cases[i].set(record, tokens[i], false);
        for (size_t i = 0; i < count; ++i)
        {
            const Case& c = cases[i];
            SCOPED_TRACE(c.member);
            EXPECT_EQ(c.get(record), tokens[i]) << "another setter wrote this member";
            EXPECT_FALSE(record.ownsMember(c.member));
            c.set(record, tokens[i], true);
            EXPECT_TRUE(record.ownsMember(c.member));
            c.set(record, nullptr, true);
            EXPECT_EQ(c.get(record), nullptr);
            EXPECT_FALSE(record.ownsMember(c.member)) << "null is never owned";
        }
    }

    TEST(SingletonsTest, FrameValuesStartAtSixtyFramesPerSecond)
    {
        Singletons record;
        uint32_t dtBits = 0;
        const float dt = record.getDt();
        std::memcpy(&dtBits, &dt, sizeof(dtBits));
        EXPECT_EQ(dtBits, 0x3C888889u);
        EXPECT_EQ(record.getFrameDt(), dt);
        EXPECT_EQ(record.getNominalDt(), dt);
        EXPECT_EQ(record.getTargetFps(), 60.0f);
        EXPECT_EQ(record.getNominalFps(), 60.0f);
        EXPECT_TRUE(record.isFixedTimeStep());
        EXPECT_FALSE(record.isInitialised());
        EXPECT_EQ(record.getGameTime(), 0.0f);
        EXPECT_EQ(record.getAverageFrameTime(), 0.0f);
        EXPECT_EQ(record.getFrameCounter(), 0u);
        EXPECT_EQ(record.getFrameCounter2(), 0u);

        record.incrementFrameCounter();
        record.incrementFrameCounter();
        EXPECT_EQ(record.getFrameCounter(), 2u);
        EXPECT_EQ(record.getFrameCounter2(), 2u);
    }

    TEST(SingletonsTest, RateSettersChangeTheirOwnSteps)
    {
        Singletons record;
        record.setNominalFrameRate(30.0f);
        EXPECT_EQ(record.getNominalFps(), 30.0f);
        EXPECT_EQ(record.getNominalDt(), 1.0f / 30.0f);
        EXPECT_EQ(record.getDt(), 1.0f / 30.0f) << "the frame step follows at once";
        EXPECT_EQ(record.getFrameTimeStep(), 1.0f / 30.0f);
        EXPECT_EQ(record.getTargetFps(), 60.0f);

        record.setFrameRate(25.0f);
        EXPECT_EQ(record.getTargetFps(), 25.0f);
        EXPECT_EQ(record.getFrameDt(), 1.0f / 25.0f);
        EXPECT_EQ(record.getDt(), 1.0f / 30.0f);
    }

    TEST(SingletonsTest, UpdateDeltaTimeCutsStallsBackToTheAverage)
    {
        struct Case
        {
            const char* name;
            bool fixed;
            bool hasAdapter;
            double measured; // seconds since the adapter's mark
            float average;
            float expected;
        };
        const float nominal = 1.0f / 30.0f;
        const Case cases[] = {
            {"fixed step ignores the clock", true, true, 0.5, 0.05f, nominal},
            {"no system adapter", false, false, 0.5, 0.05f, nominal},
            {"stall", false, true, 0.5, 0.05f, 0.05f},
            {"slow frame under four averages", false, true, 0.15, 0.05f, 0.15f},
            {"ring not full: the average is 1/60", false, true, 0.07, 1.0f / 60.0f, 1.0f / 60.0f},
            {"ring not full, under 4/60", false, true, 0.06, 1.0f / 60.0f, 0.06f},
        };
        ProbeSystemAdapter adapter;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            Singletons record;
            record.setNominalFrameRate(30.0f);
            record.setDt(0.0f);
            record.setFixedTimeStep(c.fixed);
            record.setSystemAdapter(c.hasAdapter ? &adapter : nullptr);
            record.setAverageFrameTime(c.average);
            adapter.m_elapsed = c.measured;
            record.updateDeltaTime();
            EXPECT_EQ(record.getDt(), c.expected);
        }
    }

    // The least forms of the record's adapters run every frame of the game: a frame must
    // leave nothing behind in them (a list of the calls received grew by one per frame).
    std::atomic<int> g_allocations{0};
    void* countingRealloc(void* block, uint64_t size)
    {
        ++g_allocations;
        return TYG::Memory::defaultHooks().realloc(block, size);
    }
    void* countingMalloc(uint64_t size)
    {
        ++g_allocations;
        return TYG::Memory::defaultHooks().malloc(size);
    }
    void* countingMallocCategory(uint64_t size, TYG::MemoryId::TYG_ALLOCATOR_IDS id)
    {
        ++g_allocations;
        return TYG::Memory::defaultHooks().mallocCategory(size, id);
    }

    TEST(SingletonsTest, FrameOperationsOfTheLeastFormsAllocateNothing)
    {
        TYG::GameManager game;
        TYG::NetworkServices network;
        TYG::TRCManagerAdapter messages;
        TYG::Adapter_Savegame saves;
        TYG::RewardAdapter rewards;
        TYG::Adapter_AudioMiddleware audio;
        network.initialize(0);
        messages.initialize();
        audio.initialize(false);
        struct Case
        {
            const char* name;
            std::function<void()> frame;
        };
        const Case cases[] = {
            {"game manager", [&] {
                 game.update(1.0f / 30.0f);
                 game.prepareDraw();
                 game.postFrame();
             }},
            {"network services", [&] { network.update(); }},
            {"system messages", [&] { messages.update(1.0f / 30.0f); }},
            {"save games", [&] { saves.update(); }},
            {"rewards", [&] { rewards.update(); }},
            {"audio", [&] { audio.update(1.0f / 30.0f); }},
        };
        for (const Case& c : cases)
        {
            const TYG::Memory::HookTable saved = TYG::Memory::hooks();
            TYG::Memory::hooks().realloc = &countingRealloc;
            TYG::Memory::hooks().malloc = &countingMalloc;
            TYG::Memory::hooks().mallocCategory = &countingMallocCategory;
            g_allocations = 0;
            for (int i = 0; i < 1000; ++i)
                c.frame();
            TYG::Memory::hooks() = saved;
            EXPECT_EQ(g_allocations, 0) << c.name;
        }
        audio.shutdown();
        network.shutdown();
    }
}
