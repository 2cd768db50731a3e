#pragma once

#include "core/memory/Memory.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace TYG
{
    /// Minimal growable array of plain elements: no inline storage, no memory id,
    /// elements moved byte-wise. New elements start zero-filled.
    template <class T, class SizeT = uint32_t, uint32_t N = 0, bool Flag = true>
    class FastArray
    {
        static_assert(std::is_trivially_copyable_v<T>, "FastArray moves its elements byte-wise");

    public:
        FastArray() = default;
        FastArray(const FastArray& other) { *this = other; }
        FastArray(FastArray&& other) noexcept { swap(other); }
        ~FastArray() { Memory::free(m_data); }

        FastArray& operator=(const FastArray& other)
        {
            if (this != &other && resize(other.m_size) && m_size)
                std::memcpy(static_cast<void*>(m_data), other.m_data, uint64_t(m_size) * sizeof(T));
            return *this;
        }
        FastArray& operator=(FastArray&& other) noexcept
        {
            swap(other);
            return *this;
        }

        uint32_t size() const { return m_size; }
        uint32_t capacity() const { return m_capacity; }
        bool empty() const { return m_size == 0; }
        T* data() { return m_data; }
        const T* data() const { return m_data; }
        T& operator[](uint32_t index) { return m_data[index]; }
        const T& operator[](uint32_t index) const { return m_data[index]; }
        T* begin() { return m_data; }
        T* end() { return m_data + m_size; }
        const T* begin() const { return m_data; }
        const T* end() const { return m_data + m_size; }

        /// False when the storage could not grow; the array is then unchanged.
        bool reserve(uint32_t count)
        {
            if (count <= m_capacity)
                return true;
            void* block = Memory::malloc(uint64_t(count) * sizeof(T));
            if (!block)
                return false;
            if (m_size)
                std::memcpy(block, static_cast<const void*>(m_data), uint64_t(m_size) * sizeof(T));
            Memory::free(m_data);
            m_data = static_cast<T*>(block);
            m_capacity = count;
            return true;
        }

        /// Exact capacity when growing; false (unchanged) when storage ran out.
        bool resize(uint32_t count)
        {
            if (!reserve(count))
                return false;
            if (count > m_size)
                std::memset(static_cast<void*>(m_data + m_size), 0, uint64_t(count - m_size) * sizeof(T));
            m_size = count;
            return true;
        }

        bool push_back(const T& value)
        {
            if (m_size == m_capacity)
            {
                const T copy = value; // value may live in the storage that is about to move
                const uint64_t grown = uint64_t(m_capacity) + m_capacity / 2 + 1;
                if (grown > UINT32_MAX || !reserve(static_cast<uint32_t>(grown)))
                    return false;
                m_data[m_size++] = copy;
                return true;
            }
            m_data[m_size++] = value;
            return true;
        }

        /// Keeps the storage.
        void clear() { m_size = 0; }

        void swap(FastArray& other)
        {
            T* data = m_data;
            m_data = other.m_data;
            other.m_data = data;
            const uint32_t size = m_size;
            m_size = other.m_size;
            other.m_size = size;
            const uint32_t capacity = m_capacity;
            m_capacity = other.m_capacity;
            other.m_capacity = capacity;
        }

    private:
        T* m_data = nullptr;
        uint32_t m_size = 0;
        uint32_t m_capacity = 0;
    };
}
