#include "game_management/GameManager.h"

#include "GameManagerTestEnv.h"
#include "events/EventLoadMap.h"
#include "events/EventManager.h"
#include "events/EventPlayerActivationChanged.h"
#include "events/EventTimeFactor.h"
#include "game_management/Interface_GameManagerEventListener.h"
#include "game_management/PlayerIterator.h"
#include "RecordingGFXAdapter.h"
#include "online/TRCManagerAdapter.h"
#include "ui/SaveNotificationComponent.h"
#include "ui/TutorialTextComponent.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::game_manager_test
{
    namespace
    {
        std::string visitedSeats(uint32_t flags, uint32_t start)
        {
            std::string seats;
            PlayerIterator it(flags);
            for (it.start(start); !it.end(); ++it)
                seats += (seats.empty() ? "" : " ") + std::to_string(it.getIdx());
            return seats;
        }

        class ListenerProbe : public Interface_GameManagerEventListener
        {
        public:
            explicit ListenerProbe(std::string name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}
            void onWorldActivated(World*) override { m_journal.push_back(m_name + ".on"); }
            void onWorldDeactivated(World*) override { m_journal.push_back(m_name + ".off"); }

        private:
            std::string m_name;
            std::vector<std::string>& m_journal;
        };
    }

    using GameManagerTest = GameManagerEnvTest;

    TEST_F(GameManagerTest, WithoutConfigurationTheTemplateDefaultsGiveFifteenSeatsWithoutIdentity)
    {
        TestGameManager& manager = makeManager(nullptr);
        EXPECT_EQ(manager.getConfig(), nullptr);
        EXPECT_EQ(manager.getMaxLocalPlayers(), 5u);
        EXPECT_EQ(manager.getMaxOnlinePlayers(), 10u);
        ASSERT_EQ(manager.getPlayerList().size(), 10u);
        for (uint32_t i = 0; i < 10; ++i)
        {
            const Player* player = manager.getPlayer(i);
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->getIndex(), static_cast<int32_t>(i));
            EXPECT_TRUE(player->getIsAvailable());
            EXPECT_FALSE(player->getCurrentPlayerIDInfo().isValid());
            EXPECT_EQ(manager.getPlayerIDInfo(i), nullptr);
        }
        EXPECT_EQ(manager.getPlayer(10), nullptr);
        EXPECT_EQ(manager.getPlayerControllerId(10), -1);
        const vector<uint32_t>& free = manager.getFreeControllerIds();
        ASSERT_EQ(free.size(), 4u);
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(free[i], i);
        EXPECT_TRUE(manager.isInitialized());
        EXPECT_FLOAT_EQ(manager.getLastDt(), 0.016f);
    }

    TEST_F(GameManagerTest, IdentitiesGoToLocalSeatsAndTheDrcFamilyMatchesIgnoringCase)
    {
        m_config.setSeats(2, 4);
        m_config.addIdentity("hero", "Humans");
        m_config.addIdentity("tablet", "drc");
        m_config.addIdentity("third", "Humans"); // past the local seats: nobody plays it
        m_config.setDRCFamily("DRC");
        TestGameManager& manager = makeManager(&m_config);

        ASSERT_EQ(manager.getPlayerList().size(), 4u);
        EXPECT_EQ(manager.getPlayer(0)->getCurrentPlayerIDInfo(), StringID("hero"));
        EXPECT_EQ(manager.getPlayer(0)->getID(), StringID("hero"));
        EXPECT_EQ(manager.getPlayerIDInfo(0), m_config.getPlayersIDInfo()[0]);
        EXPECT_EQ(manager.getPlayerIDInfo(1), m_config.getPlayersIDInfo()[1]);
        EXPECT_FALSE(manager.getPlayer(2)->getCurrentPlayerIDInfo().isValid());

        const Player* drc = manager.getPlayer(1);
        EXPECT_TRUE(drc->isDRCPlayer());
        EXPECT_FALSE(drc->getIsAvailable());
        EXPECT_TRUE(drc->getIsTouchScreenPlayer());
        EXPECT_EQ(drc->getPlayerIteratorType(), 0x10000u);
        EXPECT_FALSE(manager.getPlayer(0)->isDRCPlayer());
        EXPECT_EQ(manager.getDRCPlayer(), drc);
    }

    TEST_F(GameManagerTest, AnEmptyFamilyNeverMatchesAnEmptyDrcName)
    {
        m_config.setSeats(2, 2);
        m_config.addIdentity("hero", "");
        TestGameManager& manager = makeManager(&m_config);
        EXPECT_FALSE(manager.getPlayer(0)->isDRCPlayer());
        EXPECT_EQ(manager.getDRCPlayer(), nullptr);
    }

    TEST_F(GameManagerTest, IteratorWalksRoundFromTheStartSeat)
    {
        struct Case
        {
            uint32_t local, online, emptySeats, flags, start;
            const char* seats;
        };
        const Case cases[] = {
            {4, 4, 0, 0x1, 2, "2 3 0 1"},
            {4, 4, 1u << 3, 0x1, 2, "2 0 1"},       // empty seats are skipped
            {5, 10, 0, 0x2, 7, "7 8 9 0 1"},         // online range wraps to seat 0
            {5, 10, 0, 0x2, 3, "5 6 7 8 9"},         // a start below the range begins at its first seat
            {5, 10, 0, 0x0, 8, "8 9 0 1 2 3 4 5 6 7"}, // no range flag: every seat
            {5, 10, 0, 0x3, 0, ""},                  // both range flags: empty
        };
        for (const Case& c : cases)
        {
            m_config.setSeats(c.local, c.online);
            makeManager(&m_config, c.emptySeats);
            EXPECT_EQ(visitedSeats(c.flags, c.start), c.seats) << "flags " << c.flags << " from " << c.start;
        }
    }

    TEST_F(GameManagerTest, IteratorFiltersStopOnlyAtMatchingPlayers)
    {
        m_config.setSeats(4, 4);
        TestGameManager& manager = makeManager(&m_config);
        Player& p0 = *manager.getPlayer(0);
        Player& p1 = *manager.getPlayer(1);
        Player& p2 = *manager.getPlayer(2);
        Player& p3 = *manager.getPlayer(3);
        p0.setActiveForScreen(true, StringID());
        p0.setControllerId(0);
        p1.setIsAvailable(false);
        p1.setUserFlags(0x4);
        p2.setType(2);
        p2.setUserFlags(0x6);
        p3.setActiveForScreen(true, StringID());

        struct Case
        {
            uint32_t flags, required, excluded;
            const char* seats;
        };
        const Case cases[] = {
            {0x1 | 0x4, 0, 0, "0 3"},
            {0x1 | 0x8, 0, 0, "1 2"},
            {0x1 | 0x10, 0, 0, "0 2 3"},
            {0x1 | 0x20, 0, 0, "0"},
            {0x1 | 0x40, 0, 0, "1 2 3"},
            {0x1 | 0x4000, 0, 0, "2"},
            {0x1 | 0x1000, 0, 0, "0 1 3"},
            {0x1, 0x4, 0, "1 2"},
            {0x1, 0x4, 0x2, "1"},
            {0x1 | 0x80, 0, 0, "0 1 2 3"},
            {0x1 | 0x100, 0, 0, ""},
        };
        for (const Case& c : cases)
        {
            std::string seats;
            PlayerIterator it(c.flags, c.required, c.excluded);
            for (it.start(0); !it.end(); it++)
                seats += (seats.empty() ? "" : " ") + std::to_string(it.getIdx());
            EXPECT_EQ(seats, c.seats) << "flags " << std::hex << c.flags;
            EXPECT_EQ(PlayerIterator(c.flags, c.required, c.excluded).countPlayers(),
                      static_cast<uint32_t>(seats.empty() ? 0 : (seats.size() + 1) / 2));
        }
        EXPECT_TRUE(p2.getIsGhostWithoutInteraction());
    }

    TEST_F(GameManagerTest, QueuedSoundParametersKeepTheLowestValueAndAreSetOnceAtTheEndOfTheStep)
    {
        TestGameManager& manager = makeManager(nullptr);
        const StringID key("duck"), other("menu"), volume("music_volume"), pitch("pitch");
        manager.queueRtpc(key, volume, 0.8f);
        manager.queueRtpc(key, volume, 0.3f);
        manager.queueRtpc(key, volume, 0.5f);
        manager.queueRtpc(other, volume, 0.9f); // another key: a request of its own
        manager.queueRtpc(key, pitch, 2.0f);
        EXPECT_EQ(manager.getRtpcQueue().size(), 3u);

        manager.update(1.0f / 30.0f);
        const vector<Adapter_AudioMiddleware::RtpcCall>& calls = m_audio.getRtpcCalls();
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].name, volume);
        EXPECT_FLOAT_EQ(calls[0].value, 0.3f);
        EXPECT_FALSE(calls[0].object.isValid());
        EXPECT_EQ(calls[1].name, volume);
        EXPECT_FLOAT_EQ(calls[1].value, 0.9f);
        EXPECT_EQ(calls[2].name, pitch);
        EXPECT_TRUE(manager.getRtpcQueue().size() == 0);

        manager.update(1.0f / 30.0f);
        EXPECT_EQ(m_audio.getRtpcCalls().size(), 3u);
        EXPECT_FLOAT_EQ(manager.getTotalTime(), 2.0f / 30.0f);
    }

    TEST_F(GameManagerTest, CheckpointSaveDoneIsReportedOnceByTheNextStep)
    {
        TestGameManager& manager = makeManager(nullptr);
        manager.setCheckpointSaved(true);
        manager.update(0.0f);
        EXPECT_EQ(manager.m_saveDoneCalls, 1u);
        EXPECT_FALSE(manager.isCheckpointSaved());
        manager.update(0.0f);
        EXPECT_EQ(manager.m_saveDoneCalls, 1u);
    }

    TEST_F(GameManagerTest, ActivationTakesAControllerAndDeactivationGivesItBack)
    {
        TestGameManager& manager = makeManager(nullptr);
        manager.setDefaultMainIndexPlayer(1);
        manager.setInactiveRichPresenceIndex(7);

        manager.setPlayerActive(true, -1, 2, false);
        Player& player = *manager.getPlayer(1);
        EXPECT_TRUE(player.getActive());
        EXPECT_EQ(player.getControllerId(), 2);
        EXPECT_TRUE(player.hasJoinedBefore());
        EXPECT_EQ(manager.getFreeControllerIds().find(2u), vector<uint32_t>::kNotFound);
        EXPECT_EQ(manager.getFreeControllerIds().size(), 3u);
        EXPECT_EQ(m_network.getCallCounts().setRichPresence, 1u);
        EXPECT_EQ(m_stats.getJoinedCount(), 1u);
        EXPECT_EQ(m_stats.getLastJoined(), 1u);
        EXPECT_EQ(manager.getNbActivePlayers(), 1u);
        EXPECT_EQ(manager.getLocalPlayerIdFromControllerId(2), 1);
        EXPECT_EQ(manager.getPlayerFromControllerId(2), &player);
        EXPECT_EQ(manager.getLocalPlayerIdFromControllerId(3), -1);

        manager.setPlayerActive(false, 1, -1, false);
        EXPECT_FALSE(player.getActive());
        EXPECT_EQ(player.getControllerId(), -1);
        EXPECT_EQ(m_stats.getLeftCount(), 1u);
        const vector<uint32_t>& free = manager.getFreeControllerIds();
        ASSERT_EQ(free.size(), 4u);
        EXPECT_EQ(free[3], 2u); // back at the end
        EXPECT_EQ(m_network.getCallCounts().setRichPresence, 2u);

        // Seats that do not exist are ignored.
        manager.setPlayerActive(true, 40, 0, false);
        EXPECT_EQ(manager.getNbActivePlayers(), 0u);
    }

    TEST_F(GameManagerTest, TheDrcPlayerLeavesTheRichPresenceAlone)
    {
        m_config.setSeats(2, 2);
        m_config.addIdentity("tablet", "pad");
        m_config.setDRCFamily("PAD");
        TestGameManager& manager = makeManager(&m_config);
        manager.setPlayerActive(true, 0, 1, false);
        manager.setPlayerActive(false, 0, -1, false);
        EXPECT_EQ(m_network.getCallCounts().setRichPresence, 0u);
        EXPECT_EQ(m_stats.getJoinedCount(), 0u); // a touch-screen player is not a playable one
    }

    TEST_F(GameManagerTest, MainPlayerTakesAndGivesBackAvailability)
    {
        TestGameManager& manager = makeManager(nullptr);
        manager.setMainPlayer(2, 7);
        EXPECT_FALSE(manager.getPlayer(2)->getIsAvailable());
        EXPECT_EQ(manager.getMainIndexPlayer(), 2);
        EXPECT_EQ(manager.getMainIndexPlayerControllerId(), 7);
        manager.setMainPlayer(-1, -1);
        EXPECT_TRUE(manager.getPlayer(2)->getIsAvailable());
        EXPECT_EQ(manager.getMainIndexPlayer(), -1);
        EXPECT_EQ(manager.getMainActivePlayerActor(), nullptr);
    }

    TEST_F(GameManagerTest, ChooseMainPlayerIndex)
    {
        m_config.setSeats(4, 4);
        TestGameManager& manager = makeManager(&m_config);
        // No pad connected: a connected controller cannot be found.
        EXPECT_EQ(manager.chooseMainPlayerIndex(true), -1);
        // Nobody active: the main player stays.
        EXPECT_EQ(manager.chooseMainPlayerIndex(false), -1);

        manager.setPlayerActive(true, 0, 0, false);
        manager.getPlayer(1)->setIsAvailable(false);
        manager.setIterationStart(1);
        EXPECT_EQ(manager.chooseMainPlayerIndex(false), 2); // from seat 1: 1 unavailable, 2 free
        m_input.setConnectedPads(1u << 3);
        EXPECT_EQ(manager.chooseMainPlayerIndex(true), 2);
    }

    TEST_F(GameManagerTest, RichPresenceFollowsTheControllersOfThePlayers)
    {
        TestGameManager& manager = makeManager(nullptr);
        manager.setPlayerActive(true, 0, 0, false);
        manager.setPlayerActive(true, 1, 1, false);
        const uint32_t before = m_network.getCallCounts().setRichPresence;
        manager.setRichPresence(3, false);
        EXPECT_EQ(m_network.getCallCounts().setRichPresence, before + 2);
        EXPECT_EQ(manager.getCurrentRichPresenceIndex(), 3u);
        manager.setRichPresence(3, true); // unchanged: nothing sent
        EXPECT_EQ(m_network.getCallCounts().setRichPresence, before + 2);
        manager.setRichPresence(-1, false); // the current index again, kept
        EXPECT_EQ(m_network.getCallCounts().setRichPresence, before + 4);
        EXPECT_EQ(manager.getCurrentRichPresenceIndex(), 3u);

        m_input.setConnectedPads(0x5);
        manager.resetRichPresence(9);
        EXPECT_EQ(m_network.getCallCounts().setRichPresence, before + 6);
        EXPECT_EQ(manager.getCurrentRichPresenceIndex(), 9u);
    }

    TEST_F(GameManagerTest, EventsLoadMapsAndSetTheTimeFactor)
    {
        TestGameManager& manager = makeManager(nullptr);
        EventTimeFactor stop;
        stop.setWorldTimeFactor(0.0f);
        manager.onEvent(&stop);
        EXPECT_FLOAT_EQ(manager.getWorldTimeFactor(), 1.0f);
        EventTimeFactor slow;
        slow.setWorldTimeFactor(0.5f);
        manager.onEvent(&slow);
        EXPECT_FLOAT_EQ(manager.getWorldTimeFactor(), 0.5f);

        EventLoadMap load(Path("maps/level1.isc"));
        manager.onEvent(&load);
        EXPECT_TRUE(manager.getLoadMapRequested());
        EXPECT_EQ(manager.getNextMapToLoad(), Path("maps/level1.isc"));
        manager.clearNextMapToLoad();
        EXPECT_FALSE(manager.getLoadMapRequested());
        EXPECT_TRUE(manager.getNextMapToLoad().isEmpty());
    }

    TEST_F(GameManagerTest, SaveNames)
    {
        TestGameManager& manager = makeManager(nullptr);
        String8 text;
        manager.getSavegameName(text, 3);
        EXPECT_STREQ(text.cStr(), "DefaultSavegameName_3");
        manager.getSaveSlotName(text, true);
        EXPECT_STREQ(text.cStr(), "Empty");
        manager.getSaveSlotName(text, false);
        EXPECT_STREQ(text.cStr(), "DefaultName Save");
        manager.getDefaultSavegameName(text);
        EXPECT_STREQ(text.cStr(), "DefaultSavegameName");
    }

    TEST_F(GameManagerTest, ListenersHearWorldChangesInOrderOnce)
    {
        TestGameManager& manager = makeManager(nullptr);
        std::vector<std::string> journal;
        ListenerProbe a("a", journal), b("b", journal);
        manager.addListener(&a);
        manager.addListener(&b);
        manager.addListener(&a); // once only
        manager.notifyWorldActivated(nullptr);
        manager.removeListener(&a);
        manager.notifyWorldDeactivated(nullptr);
        EXPECT_EQ(journal, (std::vector<std::string>{"a.on", "b.on", "b.off"}));
    }

    TEST_F(GameManagerTest, HidingTheLoadingScreenResetsTheGlobalSoundState)
    {
        TestGameManager& manager = makeManager(nullptr);
        m_audio.setGlobalState(6);
        manager.setLoadingVisible(true);
        EXPECT_EQ(m_audio.getGlobalState(), 6u);
        manager.setLoadingVisible(false);
        EXPECT_EQ(m_audio.getGlobalState(), 0u);
        EXPECT_FALSE(manager.isLoadingVisible());
    }

    /// The draw captures the pending request; the adapter hands it out two frames later.
    class GameManagerScreenShotTest : public GameManagerEnvTest
    {
    protected:
        void captureAndWait()
        {
            m_singletons.incrementFrameCounter();
            m_gfx.setAsyncScreenShotCaptured(m_singletons.getFrameCounter());
            m_singletons.incrementFrameCounter();
            m_singletons.incrementFrameCounter();
        }

        TYG::Test::RecordingGFXAdapter m_gfx;
    };

    TEST_F(GameManagerScreenShotTest, RequestsAreCapturedOneAtATimeInKeyOrder)
    {
        TestGameManager& manager = makeManager(nullptr);
        ASSERT_TRUE(manager.addScreenShotRequest(5, 4, 2, 2, 0, false));
        ASSERT_TRUE(manager.addScreenShotRequest(2, 8, 4, 1, 9, true));
        EXPECT_FALSE(manager.addScreenShotRequest(2, 1, 1, 0, 0, false));

        manager.update(0.0f);
        EXPECT_EQ(manager.getCurrentScreenShotRequest(), 2);
        ASSERT_TRUE(m_gfx.isAsyncScreenShotPending());
        const GFXAdapter::AsyncScreenShotRequest& sent = m_gfx.getAsyncScreenShotRequest();
        EXPECT_EQ(sent.width, 8u);
        EXPECT_EQ(sent.height, 4u);
        EXPECT_EQ(sent.phase, 1u);
        EXPECT_EQ(sent.userValue, 9u);
        manager.update(0.0f);
        EXPECT_FALSE(manager.isScreenShotReady(2));

        captureAndWait();
        manager.update(0.0f);
        // Request 2 asked to be released once done; request 5 is next.
        EXPECT_FALSE(manager.hasScreenShotRequest(2));
        EXPECT_EQ(manager.getCurrentScreenShotRequest(), 5);

        manager.update(0.0f);
        EXPECT_EQ(m_gfx.getAsyncScreenShotRequest().width, 4u);
        captureAndWait();
        manager.update(0.0f);
        ASSERT_TRUE(manager.isScreenShotReady(5));
        const GFX_AsyncScreenShotResultData* result = manager.getScreenShotResult(5);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getByteSize(), 4u * 2u * 4u);
        EXPECT_EQ(manager.getCurrentScreenShotRequest(), -1);

        manager.releaseScreenShot(5);
        EXPECT_FALSE(manager.hasScreenShotRequest(5));
        EXPECT_FALSE(manager.isScreenShotReady(5));
    }

    TEST_F(GameManagerScreenShotTest, ReleasingTheRequestBeingCapturedWaitsForTheCapture)
    {
        TestGameManager& manager = makeManager(nullptr);
        ASSERT_TRUE(manager.addScreenShotRequest(7, 2, 2, 0, 0, false));
        manager.update(0.0f);
        manager.releaseScreenShot(7);
        EXPECT_TRUE(manager.hasScreenShotRequest(7));
        captureAndWait();
        manager.update(0.0f);
        EXPECT_FALSE(manager.hasScreenShotRequest(7));
        EXPECT_FALSE(m_gfx.isAsyncScreenShotPending());
    }

    TEST_F(GameManagerScreenShotTest, TheSceneRenderTargetIsMadeOnceAndGivenBack)
    {
        TestGameManager& manager = makeManager(nullptr);
        m_gfx.setResolution(64, 32, false);
        manager.createSceneRenderTarget();
        RenderTarget* target = m_gfx.getSceneRenderTarget();
        ASSERT_NE(target, nullptr);
        manager.createSceneRenderTarget();
        EXPECT_EQ(m_gfx.getSceneRenderTarget(), target);
        manager.releaseSceneRenderTarget();
        EXPECT_EQ(m_gfx.getSceneRenderTarget(), nullptr);
    }

    TEST_F(GameManagerScreenShotTest, AWideScreenIsWiderThanOnePointFour)
    {
        TestGameManager& manager = makeManager(nullptr);
        struct Case
        {
            uint32_t width, height;
            bool wide;
        };
        const Case cases[] = {{1280, 720, true}, {1024, 768, false}, {1400, 1000, false}, {640, 0, false}};
        for (const Case& c : cases)
        {
            m_gfx.setResolution(c.width, c.height, false);
            EXPECT_EQ(manager.isScreenWide(), c.wide) << c.width << "x" << c.height;
        }
    }

    TEST_F(GameManagerTest, TutorialTextGoesToTheRegisteredActorsComponent)
    {
        TestGameManager& manager = makeManager(nullptr);
        manager.showTutorialText(LocalisationId(5), 1); // no actor: nothing
        Actor actor;
        auto* tutorial = new (MemoryId::ID_COMPONENTS) TutorialTextComponent;
        actor.addComponent(tutorial);
        actor.disable();
        manager.setTutorialMsgActor(actor.getRef());

        manager.showTutorialText(LocalisationId(42), 3);
        EXPECT_TRUE(tutorial->isShown());
        EXPECT_EQ(tutorial->getText().getValue(), 42);
        EXPECT_EQ(tutorial->getValue(), 3);
        EXPECT_TRUE(actor.isEnabled());
        manager.hideTutorialText();
        EXPECT_FALSE(tutorial->isShown());
        manager.disableTutorialActor();
        EXPECT_FALSE(actor.isEnabled());
    }

    TEST_F(GameManagerTest, SaveNotificationShowsOnlyWhenAllowed)
    {
        TestGameManager& manager = makeManager(nullptr);
        TRCManagerAdapter messages;
        m_singletons.setTRCManagerAdapter(&messages);
        Actor actor;
        auto* notification = new (MemoryId::ID_COMPONENTS) SaveNotificationComponent;
        actor.addComponent(notification);

        manager.setSaveNotificationVisible(true, false); // nothing registered
        EXPECT_FALSE(notification->isDisplayed());
        manager.registerSaveNotification(actor.getRef());
        manager.setSaveNotificationVisible(true, false);
        EXPECT_TRUE(notification->isDisplayed());
        notification->setCanShowNotification(false);
        manager.setSaveNotificationVisible(false, false); // cannot notify, not forced
        EXPECT_TRUE(notification->isDisplayed());
        manager.setSaveNotificationVisible(false, true);
        EXPECT_FALSE(notification->isDisplayed());
        messages.setSaveNotificationsAllowed(false);
        manager.setSaveNotificationVisible(true, true); // the system messages forbid it
        EXPECT_FALSE(notification->isDisplayed());
        manager.unregisterSaveNotification();
        m_singletons.setTRCManagerAdapter(nullptr);
    }

    namespace
    {
        class ActivationListener : public IEventListener
        {
        public:
            void onEvent(Event* event) override
            {
                auto* changed = event->DynamicCast<EventPlayerActivationChanged>(EventPlayerActivationChanged::GetClassCRCStatic());
                if (changed != nullptr)
                    m_seen.push_back({changed->getPlayer(), changed->getJoinedBefore(), changed->getRequestFlag()});
            }
            struct Seen
            {
                Player* player;
                bool joinedBefore;
                bool requestFlag;
            };
            std::vector<Seen> m_seen;
        };
    }

    TEST_F(GameManagerTest, ActivationChangesAreBroadcastWithTheJoinedBeforeFlagAsItWas)
    {
        EventManager events;
        m_singletons.setEventManager(&events);
        ActivationListener listener;
        events.registerEvent(EventPlayerActivationChanged::GetClassCRCStatic(), &listener);
        TestGameManager& manager = makeManager(nullptr);
        Player* player = manager.getPlayer(0);

        manager.setPlayerActive(true, 0, 1, true);
        manager.setPlayerActive(false, 0, -1, true);
        manager.setPlayerActive(true, 0, 1, false);
        ASSERT_EQ(listener.m_seen.size(), 3u);
        EXPECT_EQ(listener.m_seen[0].player, player);
        EXPECT_FALSE(listener.m_seen[0].joinedBefore);
        EXPECT_TRUE(listener.m_seen[0].requestFlag);
        EXPECT_TRUE(listener.m_seen[1].joinedBefore);
        EXPECT_FALSE(listener.m_seen[1].requestFlag); // deactivation never carries the request
        EXPECT_TRUE(listener.m_seen[2].joinedBefore);

        events.unregisterEvent(EventPlayerActivationChanged::GetClassCRCStatic(), &listener);
        m_manager.reset();
        m_singletons.setEventManager(nullptr);
    }
}
