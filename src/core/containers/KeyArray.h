#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Fwd.h"
#include "core/containers/SafeArray.h"

#include <cstdint>

namespace TYG
{
    /// 64-bit keys and their values in two parallel arrays: the value of key i is value i.
    /// Lookup is linear: meant for a handful of entries.
    template <class T>
    class KeyArray
    {
    public:
        class Iterator
        {
        public:
            explicit Iterator(const KeyArray& owner) : m_owner(owner), m_index(0) {}

            /// Moves to the key; the iterator is at the end when it is absent.
            void findKey(uint64_t key)
            {
                const int32_t index = m_owner.find(key);
                m_index = index < 0 ? m_owner.size() : static_cast<uint32_t>(index);
            }
            bool isEnd() const { return m_index >= m_owner.size(); }
            bool isValid() const { return !isEnd(); }
            void next() { ++m_index; }
            uint64_t first() const { return m_owner.m_keys[m_index]; }
            const T& second() const { return m_owner.m_values[m_index]; }

        private:
            const KeyArray& m_owner;
            uint32_t m_index;
        };

        uint32_t size() const { return m_keys.size(); }
        bool empty() const { return m_keys.size() == 0; }

        int32_t find(uint64_t key) const { return m_keys.find(key); }

        T& getAt(uint32_t index) { return m_values[index]; }
        const T& getAt(uint32_t index) const { return m_values[index]; }
        uint64_t getKeyAt(uint32_t index) const { return m_keys[index]; }

        /// The stored value, or null when storage could not grow (nothing changed then).
        T* set(uint64_t key, const T& value)
        {
            const int32_t index = find(key);
            if (index < 0)
                return setNewValue(key, value);
            m_values[static_cast<uint32_t>(index)] = value;
            return &m_values[static_cast<uint32_t>(index)];
        }

        /// Appends without looking for the key.
        T* setNewValue(uint64_t key, const T& value)
        {
            if (!m_keys.push_back(key))
                return nullptr;
            if (!m_values.push_back(value))
            {
                m_keys.pop_back();
                return nullptr;
            }
            return &m_values.back();
        }

        /// Removes the key and its value keeping the order; the index it had, or -1.
        int32_t erase(uint64_t key)
        {
            const int32_t index = find(key);
            if (index < 0)
                return -1;
            m_keys.eraseKeepOrder(static_cast<uint32_t>(index));
            m_values.removeAt(static_cast<uint32_t>(index));
            return index;
        }

        /// Moves the last pair into the hole.
        void eraseAtNoOrder(uint32_t index)
        {
            if (index >= size())
                return;
            m_keys.eraseNoOrder(index);
            m_values.removeAtUnordered(index);
        }

        void reserve(uint32_t n)
        {
            const uint32_t count = n > size() ? n : size();
            m_keys.reserve(count);
            m_values.reserve(count);
        }

        void clear()
        {
            m_keys.clear();
            m_values.clear();
        }

        /// Archive form: the keys as a counted list (u64 each), then the values as a counted list.
        /// Reading refuses lists of different lengths: both end empty and the archive reports an error.
        template <class Archive>
        void serialize(Archive& ar)
        {
            m_keys.serialize(ar);
            m_values.serialize(ar);
            if (ar.isReading() && m_keys.size() != m_values.size())
            {
                clear();
                if constexpr (requires { ar.setError(); })
                    ar.setError();
            }
        }

    private:
        SafeArray<uint64_t> m_keys;
        vector<T> m_values;
    };
}
