// The loader's request record and its thread: batches are taken whole, worked through in a
// fixed phase order, and a stop can end a batch early without taking what is still queued.

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/template/TemplateDatabase.h"
#include "core/thread/TYG_ThreadManager.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/LoadWorldInfo.h"
#include "world/Scene.h"
#include "world/SpawnActorInfo.h"
#include "world/World.h"
#include "world/WorldLogicLoader.h"
#include "MemoryFileManager.h"
#include "TemplateFileStage.h"
#include "ProbeComponents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TYG::test
{
    namespace
    {
        World* const kWorldA = reinterpret_cast<World*>(0x10);
        World* const kWorldB = reinterpret_cast<World*>(0x20);
        Pickable* const kPickA = reinterpret_cast<Pickable*>(0x30);
        Pickable* const kPickB = reinterpret_cast<Pickable*>(0x40);

        LoadWorldInfo worldInfo(const char* path)
        {
            LoadWorldInfo info;
            info.m_path = Path(path);
            return info;
        }

        std::string describe(const WorldLogicLoaderRequests& r)
        {
            std::string text;
            for (uint32_t i = 0; i < r.getLoadWorld().size(); ++i)
                text += std::string("L") + r.getLoadWorld()[i].m_path.getBasename() + " ";
            for (uint32_t i = 0; i < r.getDeleteWorld().size(); ++i)
                text += r.getDeleteWorld()[i] == kWorldA ? "DwA " : "DwB ";
            text += "actors" + std::to_string(r.getLoadActor().size()) + " ";
            for (uint32_t i = 0; i < r.getDeletePickable().size(); ++i)
                text += r.getDeletePickable()[i] == kPickA ? "DpA " : "DpB ";
            text += "templates" + std::to_string(r.getLoadTemplate().size());
            text += r.hasTemplateFlush() ? " flush" : "";
            text += r.hasRequests() ? " has" : "";
            return text;
        }

        /// A template request that journals its load and can be held until released.
        class HeldRequest : public TemplateLoadRequestBase
        {
        public:
            HeldRequest(std::string name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}
            void load() override
            {
                m_entered.store(true);
                while (m_hold.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                m_journal.push_back("template." + m_name);
            }
            std::atomic<bool> m_hold{false};
            std::atomic<bool> m_entered{false};

        private:
            std::string m_name;
            std::vector<std::string>& m_journal;
        };

        /// Stands for the world manager: journals every hand-back in the order it came.
        class JournalClient : public WorldLogicLoaderClient
        {
        public:
            void addLoadedWorld(World*) override { m_journal.push_back("handback.world"); }
            void addSpawnedActor(const SpawnActorInfo& info) override
            {
                m_journal.push_back("handback.actor." + std::string(info.getFriendlyName().cStr()));
            }
            void addLoadedTemplate(TemplateLoadRequestBase*) override { m_journal.push_back("handback.template"); }
            bool loadSpawnedActor(SpawnActorInfo& info) override
            {
                m_journal.push_back("load.actor." + std::string(info.getFriendlyName().cStr()));
                return info.getFriendlyName() == String8("good");
            }
            bool hasPendingRequests() const override { return m_pending.load(); }

            std::vector<std::string> m_journal;
            std::atomic<bool> m_pending{false};
        };

        /// Counts the loader's hold on the loading lock.
        class LockCountingFiles : public TYG::Test::MemoryFileManager
        {
        public:
            void lockLoading() override { ++m_locks; }
            void unlockLoading() override { ++m_unlocks; }
            std::atomic<int> m_locks{0};
            std::atomic<int> m_unlocks{0};
        };

        class WorldLogicLoaderTest : public GameWorldTest
        {
        protected:
            void SetUp() override
            {
                GameWorldTest::SetUp();
                if (IsSkipped())
                    return;
                m_threads = std::make_unique<TYG_ThreadManager>();
                m_loader = std::make_unique<WorldLogicLoader>(&m_client);
                ASSERT_TRUE(m_loader->startThread());
            }
            void TearDown() override
            {
                if (m_loader)
                    m_loader->stop(false);
                m_loader.reset();
                m_threads.reset();
                GameWorldTest::TearDown();
            }

            std::string journal(const std::vector<std::string>& entries)
            {
                std::string text;
                for (const std::string& e : entries)
                    text += (text.empty() ? "" : " ") + e;
                return text;
            }

            template <class Predicate>
            static bool waitFor(Predicate done)
            {
                for (int i = 0; i < 5000 && !done(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            }

            LockCountingFiles m_files;
            JournalClient m_client;
            std::unique_ptr<TYG_ThreadManager> m_threads;
            std::unique_ptr<WorldLogicLoader> m_loader;
        };
    }

    TEST(WorldLogicLoaderRequestsTest, AddsAppendAndCopyKeepOrderAndTheStatedDeDuplication)
    {
        struct Case
        {
            const char* what;
            void (*fill)(WorldLogicLoaderRequests&);
            const char* expected;
        };
        const Case cases[] = {
            {"nothing", [](WorldLogicLoaderRequests&) {}, "actors0 templates0"},
            {"a second delete of the same world or pickable is dropped",
             [](WorldLogicLoaderRequests& r) {
                 r.addDeleteWorld(kWorldA);
                 r.addDeleteWorld(kWorldB);
                 r.addDeleteWorld(kWorldA);
                 r.addDeletePickable(kPickB);
                 r.addDeletePickable(kPickB);
             },
             "DwA DwB actors0 DpB templates0 has"},
            {"loads are never de-duplicated",
             [](WorldLogicLoaderRequests& r) {
                 r.addLoadWorld(worldInfo("a.isc"));
                 r.addLoadWorld(worldInfo("a.isc"));
                 r.addLoadActor(SpawnActorInfo());
                 r.addLoadActor(SpawnActorInfo());
             },
             "La.isc La.isc actors2 templates0 has"},
            {"a flush alone makes a batch", [](WorldLogicLoaderRequests& r) { r.requestTemplateFlush(); },
             "actors0 templates0 flush has"},
            {"clear empties lists and flags",
             [](WorldLogicLoaderRequests& r) {
                 r.addLoadWorld(worldInfo("a.isc"));
                 r.addDeletePickable(kPickA);
                 r.requestTemplateFlush();
                 r.clear();
             },
             "actors0 templates0"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            WorldLogicLoaderRequests r;
            c.fill(r);
            EXPECT_EQ(describe(r), c.expected);
            WorldLogicLoaderRequests copy;
            copy.addDeleteWorld(kWorldB);
            copy = r;
            EXPECT_EQ(describe(copy), c.expected);
        }
    }

    TEST(WorldLogicLoaderRequestsTest, AppendKeepsEveryEntryInOrderAndCarriesTheFlush)
    {
        WorldLogicLoaderRequests into;
        into.addLoadWorld(worldInfo("first.isc"));
        into.addDeleteWorld(kWorldA);
        into.addDeletePickable(kPickA);

        WorldLogicLoaderRequests other;
        other.addLoadWorld(worldInfo("second.isc"));
        other.addDeleteWorld(kWorldA); // already in `into`: append still adds it
        other.addDeleteWorld(kWorldB);
        other.addDeletePickable(kPickA);
        other.requestTemplateFlush();
        into.append(other);
        EXPECT_EQ(describe(into), "Lfirst.isc Lsecond.isc DwA DwA DwB actors0 DpA DpA templates0 flush has");

        // An empty record without flush adds nothing and sets nothing.
        WorldLogicLoaderRequests empty;
        WorldLogicLoaderRequests target;
        target.append(empty);
        EXPECT_FALSE(target.hasRequests());
        // A flush alone is a request.
        WorldLogicLoaderRequests flushOnly;
        flushOnly.requestTemplateFlush();
        target.append(flushOnly);
        EXPECT_TRUE(target.hasRequests());
        EXPECT_TRUE(target.hasTemplateFlush());
    }

    TEST(WorldLogicLoaderRequestsTest, InfoRecordsStartWithTheirDefaults)
    {
        const LoadWorldInfo world;
        EXPECT_EQ(world.m_flags, LoadWorldInfo::Flag_CallOnLoaded);
        EXPECT_EQ(world.m_world, nullptr);
        EXPECT_EQ(world.m_scale, Vec2d(1.0f, 1.0f));

        SpawnActorInfo spawn;
        EXPECT_TRUE(spawn.getIsAsync());
        EXPECT_TRUE(spawn.getDoInit());
        EXPECT_TRUE(spawn.getKeepDepth());
        EXPECT_FALSE(spawn.getIsSerializable());
        EXPECT_FALSE(spawn.getActor().isValid());
        spawn.setIsAsync(false);
        spawn.setIsSerializable(true);
        const SpawnActorInfo copy = spawn;
        EXPECT_FALSE(copy.getIsAsync());
        EXPECT_TRUE(copy.getIsSerializable());
    }

    TEST_F(WorldLogicLoaderTest, ABatchRunsItsPhasesInOrderAndHandsBackWhatLoaded)
    {
        // The pickable to delete journals its component's destruction.
        Actor* doomed = new (MemoryId::ID_NEW) Actor;
        auto* probe = new ProbeComponent;
        probe->m_tag = "pickable";
        doomed->addComponent(probe);

        World* world = new World;
        LoadWorldInfo info = worldInfo("maps/missing.isc"); // no such file: an empty scene
        info.m_world = world;
        std::vector<std::string>& entries = m_client.m_journal;
        HeldRequest request("t1", entries);

        // Entered in the reverse of the phase order.
        WorldLogicLoaderRequests pending;
        pending.addDeletePickable(doomed);
        pending.addLoadTemplate(&request);
        SpawnActorInfo good;
        good.setFriendlyName(String8("good"));
        SpawnActorInfo bad;
        bad.setFriendlyName(String8("bad"));
        pending.addLoadActor(bad);
        pending.addLoadActor(good);
        pending.addLoadWorld(info);
        m_loader->pushRequests(pending);
        EXPECT_FALSE(pending.hasRequests()) << "a handed-over record is cleared";
        m_loader->waitIdle();
        EXPECT_FALSE(m_loader->isBusy());

        EXPECT_EQ(journal(entries), "handback.world load.actor.bad load.actor.good handback.actor.good "
                                    "template.t1 handback.template");
        EXPECT_EQ(probeJournalText(), "pickable.destroyed");
        ASSERT_EQ(world->getSceneCount(), 1u);
        EXPECT_TRUE(world->getFirstScene()->getActors().empty());
        EXPECT_GE(m_files.m_locks.load(), 1);
        EXPECT_EQ(m_files.m_unlocks.load(), m_files.m_locks.load()) << "nothing left anywhere: the lock goes back";

        // The world goes the same way it came: deleted on the loader.
        WorldLogicLoaderRequests deletion;
        deletion.addDeleteWorld(world);
        m_loader->pushRequests(deletion);
        m_loader->waitIdle();
        EXPECT_EQ(m_files.m_unlocks.load(), m_files.m_locks.load());
    }

    TEST_F(WorldLogicLoaderTest, TheLoadingLockIsKeptWhileTheMainThreadHasMoreToHandOver)
    {
        m_client.m_pending.store(true);
        WorldLogicLoaderRequests pending;
        pending.requestTemplateFlush();
        m_loader->pushRequests(pending);
        m_loader->waitIdle();
        EXPECT_EQ(m_files.m_locks.load(), 1);
        EXPECT_EQ(m_files.m_unlocks.load(), 0);

        m_client.m_pending.store(false);
        pending.requestTemplateFlush();
        m_loader->pushRequests(pending);
        m_loader->waitIdle();
        // waitIdle's own wake runs one more (empty) batch, which takes and gives back the lock.
        EXPECT_EQ(m_files.m_unlocks.load(), m_files.m_locks.load());
        EXPECT_LE(m_files.m_locks.load(), 2) << "held across batches, not taken again by the second";
    }

    TEST_F(WorldLogicLoaderTest, ABatchInProgressIsBusyAndLaterRequestsWaitForTheNextBatch)
    {
        std::vector<std::string> entries;
        HeldRequest first("first", entries);
        HeldRequest second("second", entries);
        first.m_hold.store(true);

        WorldLogicLoaderRequests pending;
        pending.addLoadTemplate(&first);
        m_loader->pushRequests(pending);
        ASSERT_TRUE(waitFor([&] { return first.m_entered.load(); }));
        EXPECT_TRUE(m_loader->isBusy());

        pending.addLoadTemplate(&second);
        m_loader->pushRequests(pending);
        EXPECT_TRUE(m_loader->isBusy());
        first.m_hold.store(false);
        m_loader->waitIdle();
        EXPECT_FALSE(m_loader->isBusy());
        EXPECT_EQ(journal(entries), "template.first template.second");
        EXPECT_EQ(journal(m_client.m_journal), "handback.template handback.template");
    }

    TEST_F(WorldLogicLoaderTest, AnImmediateStopEndsTheBatchAtTheNextEntryAndLeavesTheQueueUntaken)
    {
        std::vector<std::string> entries;
        HeldRequest running("running", entries);
        HeldRequest skipped("skipped", entries);
        HeldRequest queued("queued", entries);
        running.m_hold.store(true);

        WorldLogicLoaderRequests pending;
        pending.addLoadTemplate(&running);
        pending.addLoadTemplate(&skipped);
        m_loader->pushRequests(pending);
        ASSERT_TRUE(waitFor([&] { return running.m_entered.load(); }));
        pending.addLoadTemplate(&queued);
        m_loader->pushRequests(pending);

        std::thread stopper([&] { m_loader->stop(true); });
        ASSERT_TRUE(waitFor([&] { return m_loader->isStopping(); }));
        running.m_hold.store(false);
        stopper.join();

        EXPECT_FALSE(m_loader->isRunning());
        EXPECT_EQ(journal(entries), "template.running");
        EXPECT_EQ(journal(m_client.m_journal), "handback.template") << "the entry in progress still hands back";
        EXPECT_FALSE(queued.m_entered.load());
        EXPECT_EQ(m_files.m_locks.load(), m_files.m_unlocks.load()) << "the loading lock goes back on exit";
        // A second stop, and waitIdle without a thread, return at once.
        m_loader->stop(false);
        m_loader->waitIdle();
    }

    TEST_F(WorldLogicLoaderTest, AFlushOnlyBatchRunsEveryPhaseAndReleasesParkedTemplates)
    {
        constexpr const char* kTemplate = "world/actors/probe.tpl";
        {
            Actor_Template actorTemplate;
            actorTemplate.getComponents().push_back(new ProbeComponent_Template);
            m_files.put(kTemplate, TYG::Test::templateFileBytes(actorTemplate));
        }
        TemplateDatabase templates;
        templates.setModeBits(TemplateDatabase::kModeBinary);
        m_singletons.setTemplateDatabase(&templates);
        ASSERT_NE(templates.requestTemplate<Actor_Template>(Path(kTemplate), ObjectRef()), nullptr);
        templates.releaseTemplate(Path(kTemplate), ObjectRef());
        EXPECT_TRUE(templates.isTemplateLoaded(Path(kTemplate))) << "parked, waiting for the loader";

        WorldLogicLoaderRequests pending;
        pending.requestTemplateFlush();
        m_loader->pushRequests(pending);
        m_loader->waitIdle();
        EXPECT_FALSE(templates.isTemplateLoaded(Path(kTemplate)));
        EXPECT_TRUE(m_client.m_journal.empty()) << "the other phases found nothing to do";
        m_loader->stop(false);
        m_singletons.setTemplateDatabase(nullptr);
    }
}
