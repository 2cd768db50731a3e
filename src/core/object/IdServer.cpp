#include "core/object/IdServer.h"

#include "core/debug/Assert.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"

#include <new>

namespace TYG
{
    // Ordering of a slot's fields (lookups take no lock):
    // - registration raises the counter, then publishes the object with release;
    // - a lookup reads the object with acquire, then the counter.
    // A lookup that sees the new object therefore also sees the new counter, so a stale
    // reference can never resolve to the object that reused its slot.
    // A slot serves generations 1 to kLastGeneration and then retires, so the generation
    // never wraps back to one that a stale reference holds.

    IdServer::ThreadDataStruct* IdServer::ThreadStruct::getSlot(uint32_t index) const
    {
        if (index >= slotCount.load(std::memory_order_acquire))
            return nullptr;
        ThreadDataStruct* chunk = chunks[index >> kChunkShift].load(std::memory_order_acquire);
        return chunk ? chunk + (index & (kChunkSize - 1)) : nullptr;
    }

    uint32_t IdServer::ThreadStruct::growTo(uint32_t newCount)
    {
        uint32_t count = slotCount.load(std::memory_order_relaxed);
        if (newCount > kMaxSlotCount)
            newCount = kMaxSlotCount;
        while (count < newCount)
        {
            const uint32_t chunkIndex = count >> kChunkShift;
            if (!chunks[chunkIndex].load(std::memory_order_relaxed))
            {
                void* block = Memory::mallocCategory(sizeof(ThreadDataStruct) * kChunkSize, MemoryId::ID_SAFE_ARRAY);
                if (!block)
                    break;
                ThreadDataStruct* chunk = static_cast<ThreadDataStruct*>(block);
                for (uint32_t i = 0; i < kChunkSize; ++i)
                    ::new (static_cast<void*>(chunk + i)) ThreadDataStruct();
                chunks[chunkIndex].store(chunk, std::memory_order_release);
            }
            const uint32_t chunkEnd = (chunkIndex + 1) << kChunkShift;
            count = chunkEnd < newCount ? chunkEnd : newCount;
        }
        slotCount.store(count, std::memory_order_release);
        return count;
    }

    void IdServer::ThreadStruct::setIndexToFree(uint32_t index)
    {
        ThreadDataStruct* slot = getSlot(index);
        if (!slot)
            return;
        slot->object.store(nullptr, std::memory_order_release);
        if (slot->counter.load(std::memory_order_relaxed) >= kLastGeneration)
        {
            ++retiredCount;
            return;
        }
        pendingFrees.push_back(index);
    }

    void IdServer::ThreadStruct::reclaimFreedIndices()
    {
        csAutoLock lock(mutex);
        for (uint32_t index : pendingFrees)
            freeIndices.push_back(index);
        pendingFrees.clear();
    }

    void IdServer::ThreadStruct::releaseChunks()
    {
        slotCount.store(0, std::memory_order_relaxed);
        for (auto& entry : chunks)
        {
            ThreadDataStruct* chunk = entry.load(std::memory_order_relaxed);
            if (!chunk)
                continue;
            for (uint32_t i = 0; i < kChunkSize; ++i)
                chunk[i].~ThreadDataStruct();
            Memory::free(chunk);
            entry.store(nullptr, std::memory_order_relaxed);
        }
    }

    IdServer::IdServer()
    {
        uint32_t counts[kSettingsTableCount];
        const ThreadSettings* settings = getThreadSettingsTable();
        for (uint32_t t = 0; t < kSettingsTableCount; ++t)
            counts[t] = settings[t].m_idServerSlotCount;
        initTables(counts);
    }

    IdServer::IdServer(const uint32_t (&slotCounts)[kSettingsTableCount]) { initTables(slotCounts); }

    void IdServer::initTables(const uint32_t* slotCounts)
    {
        for (uint32_t t = 0; t < kTableCount; ++t)
        {
            ThreadStruct& table = m_tables[t];
            table.mutex.init();
            if (t >= kSettingsTableCount)
                continue;
            const uint32_t count = table.growTo(slotCounts[t]);
            table.freeIndices.reserve(count);
            // Slot 0 of thread 0 is never handed out, so no reference is ever 0.
            for (uint32_t i = (t == 0 ? 1u : 0u); i < count; ++i)
                table.freeIndices.push_back(i);
        }
        m_mutex.init();
    }

    IdServer::~IdServer()
    {
        for (ThreadStruct& table : m_tables)
        {
            table.mutex.destroy();
            table.releaseChunks();
        }
        m_mutex.destroy();
    }

    bool IdServer::ensureFreeIndex(ThreadStruct& table)
    {
        if (!table.freeIndices.empty())
            return true;
        table.reclaimFreedIndices();
        if (!table.freeIndices.empty())
            return true;

        csAutoLock lock(table.mutex);
        const uint32_t count = table.slotCount.load(std::memory_order_relaxed);
        const uint32_t reached = table.growTo(count + count / 2);
        table.freeIndices.reserve(table.freeIndices.size() + (reached - count));
        for (uint32_t i = count; i < reached; ++i)
            table.freeIndices.push_back(i);
        return !table.freeIndices.empty();
    }

    ObjectRef IdServer::registerObject(BaseObject* object)
    {
        const uint32_t thread = ThreadInfo::getThreadEngineIndex();
        if (thread >= kTableCount)
        {
            TYG_ASSERT(false, "object registered on a thread that has no id table");
            return ObjectRef();
        }
        if (!object)
        {
            TYG_ASSERT(false, "null object registered");
            return ObjectRef();
        }
        ThreadStruct& table = m_tables[thread];
        if (!ensureFreeIndex(table))
        {
            TYG_ASSERT(false, "the thread's id table has no free slot and cannot grow");
            return ObjectRef();
        }
        const uint32_t index = table.freeIndices.back();
        table.freeIndices.pop_back();

        uint32_t counter;
        {
            csAutoLock lock(table.mutex);
            ThreadDataStruct* slot = table.getSlot(index);
            counter = (slot->counter.load(std::memory_order_relaxed) + 1) & 0xFFu;
            slot->counter.store(counter, std::memory_order_relaxed);
            slot->object.store(object, std::memory_order_release);
        }
        return ObjectRef(makeRefValue(thread, index, counter), object);
    }

    void IdServer::unregisterObject(const ObjectRef& ref)
    {
        const uint32_t value = ref.getValue();
        ThreadStruct& table = m_tables[getThreadIndexFromRef(value)];
        const uint32_t index = getIndexFromRef(value);
        csAutoLock lock(table.mutex);
        const ThreadDataStruct* slot = table.getSlot(index);
        // Releasing a slot that someone else now holds would hand it out twice.
        const bool live = slot && slot->object.load(std::memory_order_relaxed) != nullptr &&
                          slot->counter.load(std::memory_order_relaxed) == getCounterFromRef(value);
        if (!live)
        {
            TYG_ASSERT(false, "stale or already released object reference freed");
            return;
        }
        table.setIndexToFree(index);
    }

    BaseObject* IdServer::getObject(uint32_t value) const
    {
        if (value == ObjectRef::kInvalidValue)
            return nullptr;
        const ThreadDataStruct* slot = m_tables[getThreadIndexFromRef(value)].getSlot(getIndexFromRef(value));
        if (!slot)
            return nullptr;
        BaseObject* object = slot->object.load(std::memory_order_acquire);
        if ((slot->counter.load(std::memory_order_relaxed) & 0xFFu) != getCounterFromRef(value))
            return nullptr;
        return object;
    }

    void IdServer::getObjects(const vector<ObjectRef>& refs, vector<BaseObject*>& objects) const
    {
        const uint64_t wanted = objects.size() + refs.size();
        if (objects.capacity() < wanted)
            objects.reserve(wanted);
        for (const ObjectRef& ref : refs)
        {
            if (BaseObject* object = getObject(ref))
                objects.push_back(object);
        }
    }

    void IdServer::reclaimCurrentThreadIndices()
    {
        const uint32_t thread = ThreadInfo::getThreadEngineIndex();
        if (thread >= kTableCount)
            return;
        ThreadStruct& table = m_tables[thread];
        if (table.slotCount.load(std::memory_order_relaxed) == 0)
            return;
        table.reclaimFreedIndices();
    }

    uint32_t IdServer::getSlotCount(uint32_t thread) const
    {
        return thread < kTableCount ? m_tables[thread].slotCount.load(std::memory_order_acquire) : 0;
    }

    uint32_t IdServer::getFreeCount(uint32_t thread) const
    {
        return thread < kTableCount ? static_cast<uint32_t>(m_tables[thread].freeIndices.size()) : 0;
    }

    uint32_t IdServer::getPendingCount(uint32_t thread)
    {
        if (thread >= kTableCount)
            return 0;
        csAutoLock lock(m_tables[thread].mutex);
        return m_tables[thread].pendingFrees.size();
    }

    uint32_t IdServer::getRetiredCount(uint32_t thread)
    {
        if (thread >= kTableCount)
            return 0;
        csAutoLock lock(m_tables[thread].mutex);
        return m_tables[thread].retiredCount;
    }

    void flushThreadPendingReleases()
    {
        if (IdServer* server = IdServer::getptr())
            server->reclaimCurrentThreadIndices();
        String8::flushPendingSlots();
    }
}
