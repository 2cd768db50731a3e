#pragma once

#include "core/containers/ContainerInterface.h"
#include "core/containers/Fwd.h"
#include "core/containers/TagMarker.h"
#include "core/debug/Assert.h"

#include <cstdint>

namespace TYG
{
    /// Ring buffer; storage uses memory id 16. One slot always stays free, so head == tail
    /// means empty.
    template <class T, class Interface, class Tag, bool Flag>
    class queue
    {
    public:
        queue() : m_tag("Vrel::SacQueueItem")
        {
            m_tag.Associate("Vrel::SacQueueItem");
            Init();
        }

        queue(const queue& other) : queue()
        {
            for (uint64_t i = 0; i < other.size(); ++i)
                push(other.m_data[other.Position(other.m_head + i)]);
        }

        queue& operator=(const queue& other)
        {
            if (this == &other)
                return *this;
            clear();
            for (uint64_t i = 0; i < other.size(); ++i)
                push(other.m_data[other.Position(other.m_head + i)]);
            return *this;
        }

        ~queue()
        {
            clear();
            if (m_data)
                Interface::Free(m_data);
            Init();
        }

        void Init()
        {
            m_head = 0;
            m_tail = 0;
            m_data = nullptr;
            m_capacity = 0;
        }

        uint64_t size() const { return m_capacity ? Position(m_tail + m_capacity - m_head) : 0; }
        bool empty() const { return m_head == m_tail; }
        uint64_t capacity() const { return m_capacity; }

        /// i brought below the capacity; 0 when there is no storage.
        uint64_t Position(uint64_t i) const { return m_capacity ? i % m_capacity : 0; }

        /// False when the storage could not grow; the queue is then unchanged.
        bool push(const T& value)
        {
            const T copy(value);
            if (!Grow(size() + 1))
                return false;
            Interface::Construct(m_data + m_tail, copy);
            m_tail = Position(m_tail + 1);
            return true;
        }

        /// An empty queue is reported and left as it is.
        void pop()
        {
            Interface::VrelContainerAssert(!empty(), "Container is empty");
            if (empty())
                return;
            Interface::Destroy(m_data + m_head);
            m_head = Position(m_head + 1);
        }

        T& front()
        {
            Interface::VrelContainerAssert(!empty(), "Container is empty");
            TYG_ASSERT(!empty(), "Container is empty");
            return m_data[m_head];
        }

        void clear()
        {
            for (uint64_t i = 0, n = size(); i < n; ++i)
                Interface::Destroy(m_data + Position(m_head + i));
            m_head = 0;
            m_tail = 0;
        }

        /// Room for n elements plus the free slot; grows by half beyond that.
        bool Grow(uint64_t n)
        {
            if (m_capacity >= n + 1)
                return true;
            const uint64_t capacity = (n + 1) + (n + 1) / 2;
            T* storage = Interface::template Alloc<T>(capacity, MemoryId::ID_LIST);
            Interface::VrelContainerAssert(storage != nullptr, "Allocation failed");
            if (!storage)
                return false;
            const uint64_t count = size();
            for (uint64_t i = m_head; i < m_head + count; ++i)
            {
                T* from = m_data + Position(i);
                Interface::Construct(storage + i % capacity, *from);
                Interface::Destroy(from);
            }
            if (m_data)
                Interface::Free(m_data);
            m_data = storage;
            m_capacity = capacity;
            m_tail = Position(m_head + count);
            return true;
        }

    private:
        uint64_t m_head;
        uint64_t m_tail; // one past the last element
        T* m_data;
        uint64_t m_capacity;
        [[no_unique_address]] Tag m_tag;
    };
}
