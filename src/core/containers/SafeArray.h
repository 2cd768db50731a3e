#pragma once

#include "core/containers/ContainerInterface.h"
#include "core/containers/Fwd.h"
#include "core/memory/Memory.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace TYG
{
    /// Inline room for one element of ByteSize bytes.
    template <uint32_t ByteSize, bool Enabled>
    struct SafeArrayStaticBuffer
    {
        static constexpr uint32_t getBufferItemCount() { return 1; }
        void* getBuffer() { return m_bytes; }

        unsigned char m_bytes[ByteSize];
    };

    /// Compact array for trivially relocatable elements: moves are byte copies, one element
    /// lives inline, growth doubles from N, and the memory id rides in the capacity word.
    template <class T, uint32_t N, MemoryId::TYG_ALLOCATOR_IDS Id, bool FlagA, bool FlagB>
    class SafeArray
    {
    public:
        using value_type = T;
        using iterator = T*;
        using const_iterator = const T*;

        static constexpr uint32_t kCapacityMask = 0x01FFFFFFu;
        static constexpr uint32_t kNotOwnedBit = 0x02000000u;
        static constexpr uint32_t kIdShift = 26;
        static constexpr uint32_t kIdMask = 0x3Fu;

        SafeArray() : m_data(nullptr), m_size(0), m_capacityWord(idBits(Id)) {}

        /// With a buffer, the array uses it (never freed) with that capacity; without, it reserves.
        explicit SafeArray(uint32_t capacity, MemoryId::TYG_ALLOCATOR_IDS id = Id, T* buffer = nullptr)
            : m_data(nullptr), m_size(0), m_capacityWord(idBits(id))
        {
            if (buffer)
            {
                m_data = buffer;
                m_capacityWord |= kNotOwnedBit | (capacity & kCapacityMask);
            }
            else
            {
                reserve(capacity);
            }
        }

        SafeArray(const SafeArray& other) : m_data(nullptr), m_size(0), m_capacityWord(idBits(other.getMemoryId()))
        {
            *this = other;
        }

        ~SafeArray() { setCapacity(0); }

        /// Copies the elements and then the other's memory id. False when storage failed.
        SafeArray& operator=(const SafeArray& other)
        {
            if (this == &other)
                return *this;
            if (!setCapacity(other.m_size))
                return *this;
            if constexpr (std::is_trivially_copyable_v<T>)
            {
                resizeNoConstructor(other.m_size);
                if (other.m_size)
                    TYG_Memcpy(m_data, other.m_data, uint64_t(other.m_size) * sizeof(T));
            }
            else
            {
                // Byte copies would share what the elements own.
                resize(other.m_size);
                for (uint32_t i = 0; i < m_size; ++i)
                    m_data[i] = other.m_data[i];
            }
            m_capacityWord = (m_capacityWord & ~(kIdMask << kIdShift)) | (other.m_capacityWord & (kIdMask << kIdShift));
            return *this;
        }

        uint32_t size() const { return m_size; }
        uint32_t capacity() const { return m_capacityWord & kCapacityMask; }
        bool empty() const { return m_size == 0; }
        bool isOwned() const { return (m_capacityWord & kNotOwnedBit) == 0; }
        MemoryId::TYG_ALLOCATOR_IDS getMemoryId() const
        {
            return static_cast<MemoryId::TYG_ALLOCATOR_IDS>((m_capacityWord >> kIdShift) & kIdMask);
        }
        bool isInline() const { return m_data == inlineBuffer(); }

        T& operator[](uint32_t index) { return m_data[index]; }
        const T& operator[](uint32_t index) const { return m_data[index]; }
        T& back() { return m_data[m_size - 1]; }
        const T& back() const { return m_data[m_size - 1]; }
        T* data() { return m_data; }
        const T* data() const { return m_data; }
        iterator begin() { return m_data; }
        iterator end() { return m_data + m_size; }
        const_iterator begin() const { return m_data; }
        const_iterator end() const { return m_data + m_size; }

        void pop_back()
        {
            if (m_size == 0)
                return;
            --m_size;
            destroy(m_data + m_size);
        }

        int32_t find(const T& value) const
        {
            for (uint32_t i = 0; i < m_size; ++i)
            {
                if (m_data[i] == value)
                    return static_cast<int32_t>(i);
            }
            return -1;
        }

        void clear() { resize(0); }

        /// Above 1 the storage is allocated, at 1 it is the inline buffer, at 0 none.
        /// False (array unchanged) when c does not fit in the capacity word or allocation fails.
        bool setCapacity(uint32_t c)
        {
            if (c == capacity())
                return true;
            if (c > kCapacityMask)
                return false;
            T* storage = nullptr;
            bool notOwned = true;
            if (c > 1)
            {
                storage = ContainerInterface::Alloc<T>(c, getMemoryId());
                ContainerInterface::VrelContainerAssert(storage != nullptr, "Allocation failed");
                if (!storage)
                    return false;
                notOwned = false;
            }
            else if (c == 1)
            {
                storage = inlineBuffer();
            }
            if (c < m_size)
            {
                for (uint32_t i = c; i < m_size; ++i)
                    destroy(m_data + i);
                m_size = c;
            }
            if (m_data)
            {
                if (m_size && storage != m_data)
                    TYG_Memcpy(storage, m_data, uint64_t(m_size) * sizeof(T));
                if (isOwned() && m_data != storage)
                    ContainerInterface::Free(m_data);
            }
            m_data = storage;
            m_capacityWord = (m_capacityWord & (kIdMask << kIdShift)) | (notOwned ? kNotOwnedBit : 0u) | c;
            return true;
        }

        bool reserve(uint32_t c) { return capacity() < c ? setCapacity(c) : true; }

        /// The larger of N and twice the capacity.
        bool IncreaseCapacity()
        {
            const uint64_t doubled = uint64_t(capacity()) * 2;
            const uint64_t wanted = doubled > N ? doubled : N;
            return wanted <= kCapacityMask && reserve(static_cast<uint32_t>(wanted));
        }

        /// False when the storage could not grow; the array is then unchanged.
        bool push_back(const T& value)
        {
            if (m_size == capacity())
            {
                // The value may live in the storage that growing releases.
                const T copy(value);
                if (!IncreaseCapacity())
                    return false;
                ::new (static_cast<void*>(m_data + m_size)) T(copy);
            }
            else
            {
                ::new (static_cast<void*>(m_data + m_size)) T(value);
            }
            ++m_size;
            return true;
        }

        /// New elements are default-initialised: plain types keep whatever the storage held.
        bool resize(uint32_t n)
        {
            if (n > capacity() && !setCapacity(n))
                return false;
            for (uint32_t i = m_size; i < n; ++i)
                ::new (static_cast<void*>(m_data + i)) T;
            for (uint32_t i = n; i < m_size; ++i)
                destroy(m_data + i);
            m_size = n;
            return true;
        }

        bool resizeNoConstructor(uint32_t n)
        {
            if (n > capacity() && !reserve(n))
                return false;
            m_size = n;
            return true;
        }

        void eraseNoOrder(uint32_t index)
        {
            if (index >= m_size)
                return;
            destroy(m_data + index);
            if (index != m_size - 1)
                TYG_Memcpy(m_data + index, m_data + m_size - 1, sizeof(T));
            --m_size;
        }

        void eraseKeepOrder(uint32_t index)
        {
            if (index >= m_size)
                return;
            destroy(m_data + index);
            moveBytes(index, index + 1, m_size - index - 1);
            --m_size;
        }

        /// Inserts before index (index == size appends). False when the storage could not grow.
        bool insert(const T& value, uint32_t index)
        {
            if (index > m_size)
                return false;
            const T copy(value);
            if (m_size == capacity() && !IncreaseCapacity())
                return false;
            moveBytes(index + 1, index, m_size - index);
            ::new (static_cast<void*>(m_data + index)) T(copy);
            ++m_size;
            return true;
        }

        /// Count as u32, then each element; reading refuses a count larger than the bytes left.
        template <class Archive>
        void serialize(Archive& ar)
        {
            Private::serializeSequence(*this, ar);
        }

    private:
        static uint32_t idBits(MemoryId::TYG_ALLOCATOR_IDS id) { return (uint32_t(id) & kIdMask) << kIdShift; }

        T* inlineBuffer() { return static_cast<T*>(m_inline.getBuffer()); }
        const T* inlineBuffer() const { return reinterpret_cast<const T*>(m_inline.m_bytes); }

        static void destroy(T* element)
        {
            if constexpr (!std::is_trivially_destructible_v<T>)
                element->~T();
        }

        // Overlapping byte move of count elements, from index from to index to.
        void moveBytes(uint32_t to, uint32_t from, uint32_t count)
        {
            if (count == 0 || to == from)
                return;
            unsigned char* base = reinterpret_cast<unsigned char*>(m_data);
            std::memmove(base + uint64_t(to) * sizeof(T), base + uint64_t(from) * sizeof(T), uint64_t(count) * sizeof(T));
        }

        T* m_data;
        uint32_t m_size;
        uint32_t m_capacityWord; // bits 0-24 capacity, bit 25 not owned, bits 26-31 memory id
        alignas(T) SafeArrayStaticBuffer<sizeof(T), true> m_inline;
    };
}
