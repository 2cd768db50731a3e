// The engine managers the game interface brings up and takes down: their order, where each
// lives, and the camera controller managers' registry.

#include "RegistrationTestEnv.h"

#include "ai/EventDelayHandler.h"
#include "core/memory/Memory.h"
#include "core/object/LinkManager.h"
#include "core/thread/TaskManager.h"
#include "game_management/CinematicManager.h"
#include "game_management/DRCInteractManager.h"
#include "input/PadRumbleManager.h"
#include "world/VirtualLinksManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::engine_managers_test
{
    namespace
    {
        /// Notes every categorised allocation and every free, in order. Fixed tables: a hook
        /// must not allocate.
        struct AllocationLog
        {
            struct Entry
            {
                const void* block;
                uint32_t id;
            };
            static constexpr uint32_t kCapacity = 4096;
            static inline Entry allocations[kCapacity];
            static inline uint32_t allocationCount = 0;
            static inline const void* frees[kCapacity];
            static inline uint32_t freeCount = 0;
            static inline int32_t failId = -1; // allocations of this id fail

            static void* mallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
            {
                if (static_cast<int32_t>(id) == failId)
                    return nullptr;
                void* block = Memory::defaultHooks().mallocCategory(size, id);
                if (allocationCount < kCapacity)
                    allocations[allocationCount++] = {block, static_cast<uint32_t>(id)};
                return block;
            }
            static void free(void* block)
            {
                if (block != nullptr && freeCount < kCapacity)
                    frees[freeCount++] = block;
                Memory::defaultHooks().free(block);
            }

            /// Position of the block's allocation in the log, -1 when it was not logged.
            static int32_t allocationIndex(const void* block, uint32_t* id = nullptr)
            {
                for (uint32_t i = 0; i < allocationCount; ++i)
                {
                    if (allocations[i].block == block)
                    {
                        if (id != nullptr)
                            *id = allocations[i].id;
                        return static_cast<int32_t>(i);
                    }
                }
                return -1;
            }
            static int32_t freeIndex(const void* block)
            {
                for (uint32_t i = 0; i < freeCount; ++i)
                    if (frees[i] == block)
                        return static_cast<int32_t>(i);
                return -1;
            }
        };

        class LoggedAllocations
        {
        public:
            explicit LoggedAllocations(int32_t failId = -1)
            {
                AllocationLog::allocationCount = 0;
                AllocationLog::freeCount = 0;
                AllocationLog::failId = failId;
                Memory::hooks().mallocCategory = &AllocationLog::mallocCategory;
                Memory::hooks().free = &AllocationLog::free;
            }
            ~LoggedAllocations()
            {
                Memory::hooks() = m_saved;
                AllocationLog::failId = -1;
            }

        private:
            Memory::HookTable m_saved = Memory::hooks();
        };

        /// What the managers look like when the registration runs.
        class ObservingInterface : public GameInterface
        {
        public:
            void registerObjects() override
            {
                managersAtRegistration = DRCInteractManager::get() != nullptr && EventDelayHandler::get() != nullptr &&
                                         LinkManager::get() != nullptr && VirtualLinksManager::getptr() != nullptr;
                camerasAtRegistration = CameraControllerManager::getManagerCount();
                taskManagerAtRegistration = TaskManager::get() != nullptr;
                GameInterface::registerObjects();
            }

            bool managersAtRegistration = false;
            uint32_t camerasAtRegistration = 99;
            bool taskManagerAtRegistration = true;
        };

        struct ManagerCase
        {
            const char* name;
            const void* block;
            uint32_t memoryId;
        };

        /// A camera controller manager that counts its deletions.
        class CountedCameraManager : public CameraControllerManager
        {
        public:
            ~CountedCameraManager() override { ++s_deleted; }
            static inline int s_deleted = 0;
        };
    }

    class EngineManagersTest : public RegistrationTest
    {
    };

    TEST_F(EngineManagersTest, CreatedInTheirOrderAroundTheRegistrationAndDestroyedInTheirs)
    {
        ObservingInterface gameInterface;
        std::vector<ManagerCase> created;
        {
            LoggedAllocations log;
            gameInterface.createSingletons();
            created = {
                {"VirtualLinksManager", VirtualLinksManager::getptr(), MemoryId::ID_MANAGERS},
                {"LinkManager", LinkManager::get(), MemoryId::ID_STIMS},
                {"CinematicManager", CinematicManager::get(), MemoryId::ID_MANAGERS},
                {"PadRumbleManager", PadRumbleManager::get(), MemoryId::ID_MANAGERS},
                {"EventDelayHandler", EventDelayHandler::get(), MemoryId::ID_MANAGERS},
                {"DRCInteractManager", DRCInteractManager::get(), MemoryId::ID_MANAGERS},
                {"CameraControllerManager", CameraControllerManager::getManagerFromId(1), MemoryId::ID_STIMS},
                {"CheatManager", m_singletons.getCheatManager(), MemoryId::ID_MANAGERS},
                {"TaskManager", TaskManager::get(), MemoryId::ID_MANAGERS},
            };
            int32_t previous = -1;
            for (const ManagerCase& c : created)
            {
                SCOPED_TRACE(c.name);
                ASSERT_NE(c.block, nullptr);
                uint32_t id = 0;
                const int32_t index = AllocationLog::allocationIndex(c.block, &id);
                EXPECT_GT(index, previous) << "created out of order";
                EXPECT_EQ(id, c.memoryId);
                previous = index;
            }
        }
        EXPECT_TRUE(gameInterface.managersAtRegistration);
        EXPECT_EQ(gameInterface.camerasAtRegistration, 0u);
        EXPECT_FALSE(gameInterface.taskManagerAtRegistration);
        EXPECT_TRUE(m_singletons.ownsMember("cheatManager"));
        EXPECT_EQ(CameraControllerManager::getManagerCount(), 1u);

        {
            LoggedAllocations log;
            gameInterface.destroySingletons();
            const char* const destroyed[] = {"PadRumbleManager", "CinematicManager", "LinkManager", "EventDelayHandler",
                                             "DRCInteractManager", "VirtualLinksManager", "TaskManager"};
            int32_t previous = -1;
            for (const char* name : destroyed)
            {
                SCOPED_TRACE(name);
                for (const ManagerCase& c : created)
                {
                    if (std::string(c.name) != name)
                        continue;
                    const int32_t index = AllocationLog::freeIndex(c.block);
                    EXPECT_GT(index, previous) << "destroyed out of order";
                    previous = index;
                }
            }
            // The camera controller managers and the cheat manager outlive the call.
            EXPECT_EQ(AllocationLog::freeIndex(created[6].block), -1);
            EXPECT_EQ(AllocationLog::freeIndex(created[7].block), -1);
        }
        EXPECT_EQ(VirtualLinksManager::getptr(), nullptr);
        EXPECT_EQ(LinkManager::get(), nullptr);
        EXPECT_EQ(CinematicManager::get(), nullptr);
        EXPECT_EQ(PadRumbleManager::get(), nullptr);
        EXPECT_EQ(EventDelayHandler::get(), nullptr);
        EXPECT_EQ(DRCInteractManager::get(), nullptr);
        EXPECT_EQ(TaskManager::get(), nullptr);
        EXPECT_EQ(CameraControllerManager::getManagerCount(), 1u);
        EXPECT_NE(m_singletons.getCheatManager(), nullptr);
    }

    TEST_F(EngineManagersTest, DestroyingWithNothingCreatedFreesNothing)
    {
        GameInterface gameInterface;
        LoggedAllocations log;
        gameInterface.destroySingletons();
        gameInterface.destroySingletons();
        EXPECT_EQ(AllocationLog::freeCount, 0u);
        EXPECT_EQ(LinkManager::get(), nullptr);
        EXPECT_EQ(TaskManager::get(), nullptr);
    }

    TEST_F(EngineManagersTest, ManagersThatExistedBeforeAreKeptOrReplacedWithoutLoss)
    {
        // A virtual-links manager and a cheat manager of another owner stay theirs; a manager
        // made by create() before is replaced, and the former one is freed, not lost.
        VirtualLinksManager links;
        CheatManager cheats;
        m_singletons.setCheatManager(&cheats);
        CinematicManager* earlier = CinematicManager::create();
        ASSERT_NE(earlier, nullptr);

        GameInterface gameInterface;
        {
            LoggedAllocations log;
            gameInterface.createSingletons();
            EXPECT_GE(AllocationLog::freeIndex(earlier), 0);
        }
        EXPECT_EQ(VirtualLinksManager::getptr(), &links);
        EXPECT_EQ(m_singletons.getCheatManager(), &cheats);
        EXPECT_NE(CinematicManager::get(), nullptr);

        gameInterface.destroySingletons();
        EXPECT_EQ(VirtualLinksManager::getptr(), &links);
        EXPECT_EQ(m_singletons.getCheatManager(), &cheats);
        m_singletons.setCheatManager(nullptr);
    }

    TEST_F(EngineManagersTest, AFailedAllocationLeavesNoInstanceAndRunsNoConstructor)
    {
        {
            LoggedAllocations log(MemoryId::ID_MANAGERS);
            EXPECT_EQ(CinematicManager::create(), nullptr);
            EXPECT_EQ(PadRumbleManager::create(), nullptr);
            EXPECT_EQ(EventDelayHandler::create(), nullptr);
            EXPECT_EQ(DRCInteractManager::create(), nullptr);
        }
        EXPECT_EQ(CinematicManager::get(), nullptr);
        EXPECT_EQ(PadRumbleManager::get(), nullptr);
        EXPECT_EQ(EventDelayHandler::get(), nullptr);
        EXPECT_EQ(DRCInteractManager::get(), nullptr);
        {
            LoggedAllocations log(MemoryId::ID_STIMS);
            EXPECT_EQ(LinkManager::create(), nullptr);
        }
        EXPECT_EQ(LinkManager::get(), nullptr);
    }

    TEST_F(EngineManagersTest, CameraManagersOfOneIdAreReplacedAndAThirdIdIsRefused)
    {
        CountedCameraManager::s_deleted = 0;
        CountedCameraManager* first = CameraControllerManager::create<CountedCameraManager>(1);
        CountedCameraManager* second = CameraControllerManager::create<CountedCameraManager>(2);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        CountedCameraManager* replacement = CameraControllerManager::create<CountedCameraManager>(1);
        ASSERT_NE(replacement, nullptr);
        EXPECT_EQ(CountedCameraManager::s_deleted, 1) << "the former manager 1 is deleted";

        // [2, new 1]
        ASSERT_EQ(CameraControllerManager::getManagerCount(), 2u);
        EXPECT_EQ(CameraControllerManager::getManagerFromIndex(0), second);
        EXPECT_EQ(CameraControllerManager::getManagerFromIndex(1), replacement);
        EXPECT_EQ(replacement->getId(), 1u);
        EXPECT_EQ(CameraControllerManager::getManagerFromId(1), replacement);
        EXPECT_EQ(CameraControllerManager::getManagerIndexFromId(2), 0);
        EXPECT_EQ(CameraControllerManager::getManagerIndexFromId(4), -1);
        EXPECT_EQ(CameraControllerManager::getManagerFromIndex(2), nullptr);

        // Both slots hold other ids: a third is refused and nothing changes.
        EXPECT_EQ(CameraControllerManager::create<CountedCameraManager>(4), nullptr);
        EXPECT_EQ(CameraControllerManager::getManagerCount(), 2u);
        EXPECT_EQ(CountedCameraManager::s_deleted, 1);

        // The replaced manager is deleted before the new one is made: a failed allocation
        // leaves the id without a manager.
        {
            LoggedAllocations log(MemoryId::ID_STIMS);
            EXPECT_EQ(CameraControllerManager::create<CountedCameraManager>(2), nullptr);
        }
        EXPECT_EQ(CountedCameraManager::s_deleted, 2);
        ASSERT_EQ(CameraControllerManager::getManagerCount(), 1u);
        EXPECT_EQ(CameraControllerManager::getManagerFromIndex(0), replacement);

        CameraControllerManager::destroyManagers();
        EXPECT_EQ(CountedCameraManager::s_deleted, 3);
        EXPECT_EQ(CameraControllerManager::getManagerCount(), 0u);
    }
}
