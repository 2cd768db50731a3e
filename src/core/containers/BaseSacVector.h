#pragma once

#include "core/containers/ContainerInterface.h"
#include "core/containers/Fwd.h"
#include "core/containers/TagMarker.h"

#include <cstdint>

namespace TYG
{
    /// Growable array. Iterators are plain element pointers; indexing is not bound-checked.
    ///
    /// Loaded in place, the storage belongs to the load-in-place buffer and is never released
    /// here: growing past it (or assigning more than it holds) copies the elements into fresh
    /// storage of the vector's own and clears the loaded-in-place flag.
    template <class T, MemoryId::TYG_ALLOCATOR_IDS Id, class Interface, class Tag, bool Flag>
    class BaseSacVector
    {
    public:
        using value_type = T;
        using iterator = T*;
        using const_iterator = const T*;

        static constexpr uint32_t kNotFound = 0xFFFFFFFFu;

        BaseSacVector() : m_tag("Vrel::SacVectorItem")
        {
            m_tag.Associate("Vrel::SacVectorItem");
            Init();
        }

        BaseSacVector(const BaseSacVector& other) : m_tag("Vrel::BaseSacVectorItem")
        {
            m_tag.Associate("Vrel::BaseSacVectorItem");
            Init();
            *this = other;
        }

        BaseSacVector(BaseSacVector&& other) noexcept : m_tag("Vrel::BaseSacVectorItem")
        {
            m_tag.Associate("Vrel::BaseSacVectorItem");
            Init();
            swap(other);
        }

        ~BaseSacVector()
        {
            if (m_loadedInPlace)
            {
                // The block's storage is not ours, but its elements are: they may own memory.
                destroyRange(0, m_size);
                return;
            }
            clear();
            Interface::Free(m_data);
            Init();
        }

        BaseSacVector& operator=(const BaseSacVector& other)
        {
            if (this == &other)
                return *this;
            if (m_capacity < other.m_size)
            {
                T* storage = Interface::template Alloc<T>(other.m_capacity, Id);
                Interface::VrelContainerAssert(storage != nullptr, "Allocation failed");
                if (!storage)
                    return *this;
                for (uint64_t i = 0; i < other.m_size; ++i)
                    Interface::Construct(storage + i, other.m_data[i]);
                destroyRange(0, m_size);
                releaseStorage();
                m_data = storage;
                m_capacity = other.m_capacity;
            }
            else
            {
                destroyRange(0, m_size);
                for (uint64_t i = 0; i < other.m_size; ++i)
                    Interface::Construct(m_data + i, other.m_data[i]);
            }
            m_size = other.m_size;
            return *this;
        }

        BaseSacVector& operator=(BaseSacVector&& other) noexcept
        {
            if (this != &other)
                swap(other);
            return *this;
        }

        void Init()
        {
            m_capacity = 0;
            m_size = 0;
            m_data = nullptr;
            m_loadedInPlace = false;
        }

        uint64_t size() const { return m_size; }
        uint64_t capacity() const { return m_capacity; }
        bool empty() const { return m_size == 0; }
        bool isLoadedInPlace() const { return m_loadedInPlace; }

        T& operator[](uint64_t index) { return m_data[index]; }
        const T& operator[](uint64_t index) const { return m_data[index]; }
        T& at(uint64_t index) { return m_data[index]; }
        const T& at(uint64_t index) const { return m_data[index]; }
        T& GetIndex(uint64_t index) { return m_data[index]; }
        const T& GetIndex(uint64_t index) const { return m_data[index]; }
        T* data() { return m_data; }
        const T* data() const { return m_data; }

        iterator begin() { return m_data; }
        iterator end() { return m_data + m_size; }
        const_iterator begin() const { return m_data; }
        const_iterator end() const { return m_data + m_size; }
        T& back() { return m_data[m_size - 1]; }
        const T& back() const { return m_data[m_size - 1]; }

        /// False when the storage could not grow; the vector is then unchanged.
        bool push_back(const T& value)
        {
            if (m_size >= m_capacity && isInside(&value))
            {
                // The value would move or be freed while growing.
                const T copy(value);
                return push_back(copy);
            }
            if (m_size >= m_capacity && !Grow(m_size + 1, m_size, false))
                return false;
            Interface::Construct(m_data + m_size, value);
            ++m_size;
            return true;
        }

        /// The new default-constructed element, or null when the storage could not grow.
        T* emplace_back()
        {
            if (m_size >= m_capacity && !Grow(m_size + 1, m_size, false))
                return nullptr;
            T* element = m_data + m_size;
            Interface::Construct(element);
            ++m_size;
            return element;
        }

        bool pop_back()
        {
            if (m_size == 0)
                return false;
            --m_size;
            Interface::Destroy(m_data + m_size);
            return true;
        }

        iterator insert(iterator position, const T& value) { return insert(position, 1, value); }

        /// The last inserted element; end() when count is 0 or the storage could not grow.
        iterator insert(iterator position, uint64_t count, const T& value)
        {
            if (count == 0)
                return end();
            const uint64_t index = static_cast<uint64_t>(position - m_data);
            if (index > m_size)
                return end();
            if (isInside(&value))
            {
                // Opening the gap moves the element that value refers to.
                const T copy(value);
                return insert(m_data + index, count, copy);
            }
            if (count > UINT64_MAX - m_size || !Grow(m_size + count, index, false))
                return end();
            for (uint64_t i = 0; i < count; ++i)
                Interface::Construct(m_data + index + i, value);
            m_size += count;
            return m_data + index + count - 1;
        }

        iterator erase(iterator position) { return erase(position, 1); }

        /// The same position, which now holds the element after the erased ones.
        iterator erase(iterator position, uint64_t count)
        {
            const uint64_t index = static_cast<uint64_t>(position - m_data);
            if (index >= m_size)
                return position;
            if (count > m_size - index)
                count = m_size - index;
            Shrink(m_size - count, index);
            m_size -= count;
            return m_data + index;
        }

        void removeAt(uint64_t index) { erase(begin() + index); }

        void removeAtUnordered(uint64_t index)
        {
            if (index >= m_size)
                return;
            if (index != m_size - 1)
                m_data[index] = m_data[m_size - 1];
            pop_back();
        }

        uint32_t find(const T& value) const
        {
            for (uint64_t i = 0; i < m_size; ++i)
            {
                if (m_data[i] == value)
                    return static_cast<uint32_t>(i);
            }
            return kNotFound;
        }

        bool reserve(uint64_t count) { return Grow(count, m_size, false); }

        /// False when the storage could not grow; the vector is then unchanged.
        bool resize(uint64_t count)
        {
            if (count == 0)
            {
                clear();
                return true;
            }
            if (count == m_size)
                return true;
            if (count > m_size)
            {
                if (!Grow(count, m_size, true))
                    return false;
                for (uint64_t i = m_size; i < count; ++i)
                {
                    const T zero = T();
                    Interface::Construct(m_data + i, zero);
                }
            }
            else
            {
                Shrink(count);
            }
            m_size = count;
            return true;
        }

        void clear()
        {
            destroyRange(0, m_size);
            m_size = 0;
        }

        /// The loaded-in-place flag travels with the storage it describes.
        void swap(BaseSacVector& other)
        {
            T* data = m_data;
            m_data = other.m_data;
            other.m_data = data;
            const uint64_t capacity = m_capacity;
            m_capacity = other.m_capacity;
            other.m_capacity = capacity;
            const uint64_t size = m_size;
            m_size = other.m_size;
            other.m_size = size;
            const bool inPlace = m_loadedInPlace;
            m_loadedInPlace = other.m_loadedInPlace;
            other.m_loadedInPlace = inPlace;
        }

        /// Points the vector at count elements of a load-in-place block, default-constructed
        /// there; the vector will never free them. A null buffer with count 0 is allowed.
        void setLoadInPlace(T* buffer, uint64_t count)
        {
            if (!m_loadedInPlace)
            {
                clear();
                Interface::Free(m_data);
            }
            m_data = buffer;
            for (uint64_t i = 0; i < count; ++i)
                ::new (static_cast<void*>(buffer + i)) T;
            m_capacity = count;
            m_size = count;
            m_loadedInPlace = true;
        }

        /// count is the element count after the caller's operation, position where a gap
        /// opens (the size when none). exact false applies the one-and-a-half rule.
        /// False when new storage could not be allocated; nothing has changed then.
        bool Grow(uint64_t count, uint64_t position, bool exact)
        {
            if (m_capacity >= count && position == m_size)
                return true;
            T* storage = m_data;
            uint64_t capacity = m_capacity;
            if (m_capacity < count)
            {
                capacity = exact ? count : RaiseCapacity(count);
                storage = Interface::template Alloc<T>(capacity, Id);
                Interface::VrelContainerAssert(storage != nullptr, "Allocation failed");
                if (!storage)
                    return false;
            }
            if (m_data && storage)
            {
                if (storage != m_data)
                {
                    for (uint64_t i = 0; i < position; ++i)
                        moveElement(storage + i, m_data + i);
                }
                if (position != m_size)
                {
                    const uint64_t gap = count - m_size;
                    for (uint64_t i = m_size; i-- > position;)
                        moveElement(storage + i + gap, m_data + i);
                }
                if (storage != m_data)
                    releaseStorage();
            }
            else if (storage != m_data)
            {
                m_loadedInPlace = false; // placed empty, it now owns the storage it grew into
            }
            m_data = storage;
            m_capacity = capacity;
            return true;
        }

        uint64_t RaiseCapacity(uint64_t count) const
        {
            const uint64_t raised = m_capacity + m_capacity / 2;
            return raised > count ? raised : count;
        }

        /// Destroys the size - newSize elements at index and moves the rest down to it.
        void Shrink(uint64_t newSize, uint64_t index)
        {
            if (newSize >= m_size)
                return;
            const uint64_t removed = m_size - newSize;
            destroyRange(index, index + removed);
            for (uint64_t i = index + removed; i < m_size; ++i)
                moveElement(m_data + i - removed, m_data + i);
        }

        void Shrink(uint64_t newSize) { Shrink(newSize, newSize); }

        /// Count as u32, then each element; reading refuses a count larger than the bytes left.
        template <class Archive>
        void serialize(Archive& ar)
        {
            Private::serializeSequence(*this, ar);
        }

    private:
        bool isInside(const T* element) const { return element >= m_data && element < m_data + m_size; }

        void moveElement(T* to, T* from)
        {
            Interface::Construct(to, *from);
            Interface::Destroy(from);
        }

        void destroyRange(uint64_t from, uint64_t to)
        {
            for (uint64_t i = from; i < to; ++i)
                Interface::Destroy(m_data + i);
        }

        // Storage of a load-in-place block is not ours to free: we only stop pointing at it.
        void releaseStorage()
        {
            if (m_loadedInPlace)
            {
                m_data = nullptr;
                m_loadedInPlace = false;
            }
            else
            {
                Interface::Free(m_data);
            }
        }

        uint64_t m_capacity;
        uint64_t m_size;
        T* m_data;
        [[no_unique_address]] Tag m_tag;
        bool m_loadedInPlace;
    };

    /// The public vector: the base with its constructors and assignment.
    template <class T, MemoryId::TYG_ALLOCATOR_IDS Id, class Interface, class Tag, bool Flag>
    class vector : public BaseSacVector<T, Id, Interface, Tag, Flag>
    {
        using Base = BaseSacVector<T, Id, Interface, Tag, Flag>;

    public:
        vector() = default;
        vector(const vector& other) : Base(other) {}
        vector(vector&& other) noexcept : Base(static_cast<Base&&>(other)) {}
        vector& operator=(const vector& other)
        {
            Base::operator=(other);
            return *this;
        }
        vector& operator=(vector&& other) noexcept
        {
            Base::operator=(static_cast<Base&&>(other));
            return *this;
        }
    };
}
