#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/object/Fwd.h"
#include "core/object/ObjectRef.h"
#include "core/template/TemplateSingleton.h"
#include "core/thread/Mutex.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    /// Hands out object references from per-thread slot tables and resolves them back.
    /// Each engine thread takes slots from its own table without contention; slots released
    /// by any thread wait on the owner's pending list until the owner flushes.
    class IdServer : public TemplateSingleton<IdServer>
    {
    public:
        static constexpr uint32_t kTableCount = 16;
        /// Tables 0 to 10 get slots from the thread-settings table; the rest stay empty.
        static constexpr uint32_t kSettingsTableCount = 11;
        static constexpr uint32_t kMaxSlotCount = 0x100000;
        /// Slots are stored in chunks that never move, so lock-free lookups survive growth.
        static constexpr uint32_t kChunkShift = 10;
        static constexpr uint32_t kChunkSize = 1u << kChunkShift;
        static constexpr uint32_t kMaxChunkCount = kMaxSlotCount / kChunkSize;
        /// A slot released at this generation is never handed out again: the next registration
        /// would wrap the 8-bit generation to a value that old references of the slot carry.
        static constexpr uint32_t kLastGeneration = 0xFFu;

        /// One slot. Both fields are atomics: lookups read them without the table's lock.
        struct ThreadDataStruct
        {
            std::atomic<uint32_t> counter{0};          // generation; only the low 8 bits are used
            std::atomic<BaseObject*> object{nullptr};  // null while the slot is free
        };

        /// The slot table of one engine thread.
        struct ThreadStruct
        {
            /// Owner thread only: popped at registration, refilled under the mutex.
            vector<uint32_t> freeIndices;
            /// Chunk k holds slots k * kChunkSize onwards; set once, freed only with the server.
            std::atomic<ThreadDataStruct*> chunks[kMaxChunkCount] = {};
            /// Slots usable so far; published after their chunks.
            std::atomic<uint32_t> slotCount{0};
            SafeArray<uint32_t, 8, MemoryId::ID_SAFE_ARRAY> pendingFrees;
            /// Slots released at kLastGeneration; under the mutex. They stay null for good.
            uint32_t retiredCount = 0;
            Mutex mutex;

            /// The slot, or null when index lies beyond the table.
            ThreadDataStruct* getSlot(uint32_t index) const;
            /// Adds slots up to newCount (chunks allocated as needed); under the mutex.
            /// Returns the slot count reached, which is less when storage ran out.
            uint32_t growTo(uint32_t newCount);
            /// Clears the slot and queues it for reuse, or retires it at its last generation.
            void setIndexToFree(uint32_t index);
            void reclaimFreedIndices();
            void releaseChunks();
        };

        /// Slot counts from the thread-settings table for tables 0 to 10.
        IdServer();
        /// Explicit slot counts for the first kSettingsTableCount tables.
        explicit IdServer(const uint32_t (&slotCounts)[kSettingsTableCount]);
        virtual ~IdServer();
        IdServer(const IdServer&) = delete;
        IdServer& operator=(const IdServer&) = delete;

        static uint32_t getThreadIndexFromRef(uint32_t value) { return value & 0xFu; }
        static uint32_t getIndexFromRef(uint32_t value) { return (value >> 4) & 0xFFFFFu; }
        static uint32_t getCounterFromRef(uint32_t value) { return value >> 24; }
        static uint32_t makeRefValue(uint32_t thread, uint32_t index, uint32_t counter)
        {
            return (index << 4) | ((counter & 0xFFu) << 24) | (thread & 0xFu);
        }

        /// A reference from the calling thread's table. Invalid when the caller is no engine
        /// thread with a table, when its table is full, or when object is null.
        ObjectRef registerObject(BaseObject* object);
        /// Frees the slot the reference names; it becomes reusable after its owner's next flush,
        /// unless it reached its last generation (then it retires and the table grows instead).
        /// A stale or already released reference is refused and frees nothing.
        void unregisterObject(const ObjectRef& ref);
        void unregisterRef(const ObjectRef& ref) { unregisterObject(ref); }

        /// The live object, or null for an invalid, stale, released or out-of-range reference.
        /// Takes no lock; safe while the owning thread grows its table.
        BaseObject* getObject(const ObjectRef& ref) const { return getObject(ref.getValue()); }
        BaseObject* getObject(uint32_t value) const;
        /// Appends the live objects of refs to objects, in order, skipping stale ones.
        void getObjects(const vector<ObjectRef>& refs, vector<BaseObject*>& objects) const;

        /// Makes the calling thread's pending releases reusable; nothing for other threads.
        void reclaimCurrentThreadIndices();
        void flushPendingFrees() { reclaimCurrentThreadIndices(); }

        // For checks and tests.
        uint32_t getSlotCount(uint32_t thread) const;
        uint32_t getFreeCount(uint32_t thread) const;
        uint32_t getPendingCount(uint32_t thread);
        /// Slots of the table that will never be handed out again.
        uint32_t getRetiredCount(uint32_t thread);

    private:
        void initTables(const uint32_t* slotCounts);
        /// True when the table has a free index, growing it when the pending list is empty too.
        bool ensureFreeIndex(ThreadStruct& table);

        ThreadStruct m_tables[kTableCount];
        Mutex m_mutex;
    };

    /// Called by every engine thread in its loop: takes back the per-thread pool entries that
    /// other threads released on its behalf (object ids first, then small-string slots).
    void flushThreadPendingReleases();
}
