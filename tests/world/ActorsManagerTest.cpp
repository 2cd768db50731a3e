#include "world/ActorsManager.h"

#include "MemoryFileManager.h"
#include "WorldTestEnv.h"
#include "core/memory/Memory.h"
#include "core/object/IdServer.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "files/path/Path.h"
#include "frieze/Frise.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TYG::test
{
    namespace
    {
        std::vector<unsigned char> bytesOf(const ArchiveMemory* archive)
        {
            if (archive == nullptr || archive->getSize() == 0)
                return {};
            return std::vector<unsigned char>(archive->getData(), archive->getData() + archive->getSize());
        }

        // The whole stream, data version included, that a fresh archive holds once the object wrote itself.
        std::vector<unsigned char> snapshotOf(Pickable& object, uint32_t flags)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            object.Serialize(&serializer, flags);
            return bytesOf(&archive);
        }

        // Categorised allocations per memory id; the hook allocates nothing of its own.
        constexpr int kIdSlots = 128;
        int g_allocsById[kIdSlots];
        void* countingMallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
        {
            if (id >= 0 && id < kIdSlots)
                ++g_allocsById[id];
            return defaultMallocCategory(size, id);
        }

        class ActorsManagerTest : public WorldTest
        {
        protected:
            ActorsManager m_manager;
        };

        TEST_F(ActorsManagerTest, InitialSnapshotIsTheActorWrittenForTheArchiveAndSurvivesASecondRegistration)
        {
            Actor actor;
            actor.setSerializable(true);
            actor.setUserFriendly(String8("first"));
            actor.setLocalInitialZ(2.5f);
            const std::vector<unsigned char> expected = snapshotOf(actor, 0x80);

            m_manager.registerActor(&actor);
            ActorsManager::ActorDataContainer* container = m_manager.getActorDataContainer(&actor);
            ASSERT_NE(container, nullptr);
            ASSERT_NE(container->m_initialArchive, nullptr);
            ASSERT_NE(container->m_checkpointArchive, nullptr);
            EXPECT_EQ(bytesOf(container->m_initialArchive), expected);
            EXPECT_EQ(container->m_checkpointArchive->getSize(), 0u);
            EXPECT_EQ(container->m_checkpointArchive->getCapacity(), 128);

            // The snapshot can be read back into a fresh actor and gives the same state.
            ArchiveMemory* initial = container->m_initialArchive;
            initial->rewindForReading();
            Actor copy;
            CSerializerObjectBinary reader;
            reader.Init(initial, false);
            copy.Serialize(&reader, 0x40);
            EXPECT_FALSE(reader.hasError());
            EXPECT_EQ(snapshotOf(copy, 0x80), expected);

            actor.setUserFriendly(String8("changed later"));
            actor.setLocalInitialZ(-7.0f);
            ASSERT_NE(snapshotOf(actor, 0x80), expected);
            m_manager.registerActor(&actor);
            EXPECT_EQ(m_manager.getActorDataContainer(&actor), container);
            EXPECT_EQ(container->m_initialArchive, initial);
            EXPECT_EQ(bytesOf(container->m_initialArchive), expected);
        }

        TEST_F(ActorsManagerTest, OnlySerializableActorsAreRegisteredAndUnregistered)
        {
            Actor actor;
            actor.setSerializable(false);
            m_manager.registerActor(&actor);
            EXPECT_FALSE(m_manager.isActorRegistered(&actor));
            EXPECT_EQ(m_manager.getActorDataContainer(&actor), nullptr);

            // Made serializable after the fact: nothing until something registers it.
            actor.setSerializable(true);
            EXPECT_FALSE(m_manager.isActorRegistered(&actor));
            m_manager.registerActor(&actor);
            ASSERT_TRUE(m_manager.isActorRegistered(&actor));

            // Unregistering an actor that is no longer serializable leaves its entry.
            actor.setSerializable(false);
            m_manager.unregisterActor(&actor);
            EXPECT_TRUE(m_manager.isActorRegistered(&actor));
            EXPECT_NE(m_manager.getActorDataContainer(&actor), nullptr);

            actor.setSerializable(true);
            m_manager.unregisterActor(&actor);
            EXPECT_FALSE(m_manager.isActorRegistered(&actor));
            EXPECT_EQ(m_manager.getActorDataContainer(&actor), nullptr);

            // Re-registration after removal takes a new snapshot of the current state.
            actor.setUserFriendly(String8("again"));
            m_manager.registerActor(&actor);
            ActorsManager::ActorDataContainer* container = m_manager.getActorDataContainer(&actor);
            ASSERT_NE(container, nullptr);
            EXPECT_EQ(bytesOf(container->m_initialArchive), snapshotOf(actor, 0x80));
        }

        TEST_F(ActorsManagerTest, NullObjectsAreIgnored)
        {
            m_manager.registerActor(nullptr);
            m_manager.unregisterActor(nullptr);
            m_manager.registerFrise(nullptr);
            m_manager.unregisterFrise(nullptr);
            EXPECT_FALSE(m_manager.isActorRegistered(nullptr));
            EXPECT_FALSE(m_manager.isFriseRegistered(nullptr));
            EXPECT_EQ(m_manager.getActorDataContainer(nullptr), nullptr);
            EXPECT_EQ(m_manager.getFriseDataContainer(nullptr), nullptr);
            EXPECT_EQ(m_manager.getActorDataContainerMapStart(), m_manager.getActorDataContainerMapEnd());
        }

        TEST_F(ActorsManagerTest, FriezeRegistrationStoresAnEmptyArchiveOnce)
        {
            Frise frise;
            frise.setSerializable(false); // friezes are registered whatever their serializable bit
            m_manager.registerFrise(&frise);
            ActorsManager::FriseDataContainer* container = m_manager.getFriseDataContainer(&frise);
            ASSERT_NE(container, nullptr);
            ASSERT_NE(container->m_archive, nullptr);
            EXPECT_EQ(container->m_archive->getSize(), 0u);
            EXPECT_EQ(container->m_archive->getCapacity(), 28);

            // A second registration keeps the archive the frieze may already have written into.
            ArchiveMemory* archive = container->m_archive;
            uint32_t word = 0x12345678u;
            archive->serialize(word);
            m_manager.registerFrise(&frise);
            EXPECT_EQ(m_manager.getFriseDataContainer(&frise)->m_archive, archive);
            EXPECT_EQ(archive->getSize(), 4u);

            // A frieze is not an actor entry, and the other way round.
            EXPECT_FALSE(m_manager.isActorRegistered(&frise));
            m_manager.unregisterFrise(&frise);
            EXPECT_FALSE(m_manager.isFriseRegistered(&frise));
            EXPECT_EQ(m_manager.getFriseDataContainer(&frise), nullptr);
        }

        TEST_F(ActorsManagerTest, ClearingCheckpointsOverTheMapKeepsInitialSnapshots)
        {
            std::vector<std::unique_ptr<Actor>> actors;
            for (int i = 0; i < 5; ++i)
            {
                actors.push_back(std::make_unique<Actor>());
                actors.back()->setSerializable(true);
                m_manager.registerActor(actors.back().get());
            }
            int walked = 0;
            for (ActorsManager::ActorDataMap::iterator it = m_manager.getActorDataContainerMapStart();
                 it != m_manager.getActorDataContainerMapEnd(); ++it)
            {
                it->second.clearCheckpointArchive();
                ++walked;
            }
            EXPECT_EQ(walked, 5);
            for (const std::unique_ptr<Actor>& actor : actors)
            {
                ActorsManager::ActorDataContainer* container = m_manager.getActorDataContainer(actor.get());
                ASSERT_NE(container, nullptr);
                EXPECT_EQ(container->m_checkpointArchive, nullptr);
                EXPECT_EQ(bytesOf(container->m_initialArchive), snapshotOf(*actor, 0x80));
            }

            // The map walks in handle order.
            uint32_t previous = 0;
            for (ActorsManager::ActorDataMap::iterator it = m_manager.getActorDataContainerMapStart();
                 it != m_manager.getActorDataContainerMapEnd(); ++it)
            {
                EXPECT_GT(it->first.getValue(), previous);
                previous = it->first.getValue();
            }

            ActorsManager::ActorDataContainer* first = m_manager.getActorDataContainer(actors[0].get());
            first->dispose();
            EXPECT_EQ(first->m_initialArchive, nullptr);
            EXPECT_EQ(first->m_checkpointArchive, nullptr);
            first->dispose(); // a second dispose finds nothing to free
        }

        TEST_F(ActorsManagerTest, StaleReferenceDoesNotFindTheEntryOfTheSlotsNewObject)
        {
            auto first = std::make_unique<Actor>();
            first->setSerializable(true);
            m_manager.registerActor(first.get());
            const uint32_t oldValue = first->getRef().getValue();
            first.reset();
            m_idServer->flushPendingFrees();

            Actor second;
            second.setSerializable(true);
            const uint32_t newValue = second.getRef().getValue();
            ASSERT_EQ(IdServer::getIndexFromRef(newValue), IdServer::getIndexFromRef(oldValue));
            ASSERT_NE(IdServer::getCounterFromRef(newValue), IdServer::getCounterFromRef(oldValue));

            EXPECT_FALSE(m_manager.isActorRegistered(&second));
            EXPECT_EQ(m_manager.getActorDataContainer(&second), nullptr);
            m_manager.unregisterActor(&second); // must not drop the stale entry
            m_manager.registerActor(&second);
            ASSERT_TRUE(m_manager.isActorRegistered(&second));

            int entries = 0;
            for (ActorsManager::ActorDataMap::iterator it = m_manager.getActorDataContainerMapStart();
                 it != m_manager.getActorDataContainerMapEnd(); ++it)
                ++entries;
            EXPECT_EQ(entries, 2);
        }

        TEST_F(ActorsManagerTest, DirectoryWatchNotificationChangesNothing)
        {
            TYG::Test::MemoryFileManager files;
            files.put("world/level.isc", std::vector<unsigned char>{1, 2, 3, 4});
            Actor actor;
            actor.setSerializable(true);
            Frise frise;
            m_manager.registerActor(&actor);
            m_manager.registerFrise(&frise);
            ActorsManager::ActorDataContainer* container = m_manager.getActorDataContainer(&actor);
            ArchiveMemory* initial = container->m_initialArchive;
            ArchiveMemory* checkpoint = container->m_checkpointArchive;
            ArchiveMemory* friseArchive = m_manager.getFriseDataContainer(&frise)->m_archive;
            const std::vector<unsigned char> initialBytes = bytesOf(initial);

            for (const char* path : {"world/level.isc", "world/missing.isc"})
            {
                m_manager.onFileChanged(Path(path));
                m_manager.onDirectoryChanged(path);
            }

            EXPECT_EQ(m_manager.getActorDataContainer(&actor), container);
            EXPECT_EQ(container->m_initialArchive, initial);
            EXPECT_EQ(container->m_checkpointArchive, checkpoint);
            EXPECT_EQ(bytesOf(initial), initialBytes);
            EXPECT_EQ(m_manager.getFriseDataContainer(&frise)->m_archive, friseArchive);
            EXPECT_EQ(friseArchive->getSize(), 0u);
        }

        TEST_F(ActorsManagerTest, ArchivesAndNodesUseTheirMemoryIds)
        {
            struct Case
            {
                const char* name;
                bool frieze;
                int initialArchives;    // memory id 25
                int checkpointArchives; // memory id 33
            };
            const Case cases[] = {
                {"actor", false, 1, 1},
                {"frieze", true, 0, 1},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.name);
                Actor actor;
                actor.setSerializable(true);
                Frise frise;

                Memory::HookTable saved = Memory::hooks();
                for (int& count : g_allocsById)
                    count = 0;
                Memory::hooks().mallocCategory = countingMallocCategory;
                if (c.frieze)
                    m_manager.registerFrise(&frise);
                else
                    m_manager.registerActor(&actor);
                Memory::hooks() = saved;

                EXPECT_EQ(g_allocsById[MemoryId::ID_GAME_MANAGER], c.initialArchives);
                EXPECT_EQ(g_allocsById[MemoryId::ID_ACTOR_OBJECTS], c.checkpointArchives);
                EXPECT_EQ(g_allocsById[MemoryId::ID_TREE], 1);
                m_manager.unregisterActor(&actor);
                m_manager.unregisterFrise(&frise);
            }
        }
    }
}
