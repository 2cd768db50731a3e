#pragma once

#include "core/containers/Fwd.h"
#include "core/debug/Assert.h"

#include <cstdint>

namespace TYG
{
    /// N inline elements and a count; never allocates. Callers keep within N; a write past
    /// N is refused rather than made.
    template <class T, uint32_t N>
    class FixedArray
    {
    public:
        static constexpr uint32_t kNotFound = 0xFFFFFFFFu;

        FixedArray() : m_elements(), m_count(0) {}

        uint32_t size() const { return m_count; }
        static constexpr uint32_t capacity() { return N; }
        bool full() const { return m_count == N; }
        bool empty() const { return m_count == 0; }

        T& operator[](uint32_t index) { return m_elements[index]; }
        const T& operator[](uint32_t index) const { return m_elements[index]; }
        T* begin() { return m_elements; }
        T* end() { return m_elements + m_count; }
        const T* begin() const { return m_elements; }
        const T* end() const { return m_elements + m_count; }

        void push_back(const T& value)
        {
            TYG_ASSERT(m_count < N, "FixedArray is full");
            if (m_count >= N)
                return;
            m_elements[m_count++] = value;
        }

        /// index == size appends; otherwise the tail moves up by one.
        void insert(const T& value, uint32_t index)
        {
            TYG_ASSERT(m_count < N && index <= m_count, "FixedArray insert out of range");
            if (m_count >= N || index > m_count)
                return;
            if (index == m_count)
            {
                push_back(value);
                return;
            }
            const T copy = value;
            for (uint32_t i = m_count; i > index; --i)
                m_elements[i] = m_elements[i - 1];
            m_elements[index] = copy;
            ++m_count;
        }

        uint32_t find(const T& value) const
        {
            for (uint32_t i = 0; i < m_count; ++i)
            {
                if (m_elements[i] == value)
                    return i;
            }
            return kNotFound;
        }

        /// Moves the elements after index down by one; an index past the end changes nothing.
        void eraseKeepOrder(uint32_t index)
        {
            TYG_ASSERT(index < m_count, "FixedArray erase out of range");
            if (index >= m_count)
                return;
            for (uint32_t i = index + 1; i < m_count; ++i)
                m_elements[i - 1] = m_elements[i];
            --m_count;
        }

        /// Sets the count only.
        void resize(uint32_t n)
        {
            TYG_ASSERT(n <= N, "FixedArray resize past its capacity");
            m_count = n <= N ? n : N;
        }

        void clear() { m_count = 0; }

    private:
        T m_elements[N];
        uint32_t m_count;
    };
}
