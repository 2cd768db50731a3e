#pragma once

#include "core/containers/FastArray.h"
#include "core/containers/HashUtils.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace TYG
{
    /// Open-addressing hash table for 4-byte keys: linear probing over a power-of-two slot
    /// count (at least 8), growth past three-quarters load, removal by moving later chain
    /// entries back (no tombstones). One key value, the empty key, marks free slots and
    /// can never be stored.
    template <class Key, class Value, uint32_t KeySize = 4>
    class Hash
    {
        static_assert(sizeof(Key) == KeySize && KeySize == 4, "Hash stores 4-byte keys");
        static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Value>,
                      "Hash moves its elements byte-wise");

    public:
        struct Element
        {
            Value value;
            Key key;
        };

        /// A table of 8 slots whose empty key is emptyKey.
        explicit Hash(Key emptyKey = Key()) { create(3, emptyKey); }
        Hash(uint32_t log2, Key emptyKey) { create(log2, emptyKey); }

        /// Slot count 2^log2, at least 8; drops every stored key.
        void create(uint32_t log2, Key emptyKey)
        {
            if (log2 < 4)
                log2 = 3;
            if (log2 > 31)
                log2 = 31;
            m_emptyKey = emptyKey;
            if (!m_slots.resize(1u << log2))
                m_slots.resize(0); // storage ran out: the table stays empty and refuses keys
            m_log2 = m_slots.empty() ? 0 : log2;
            m_mask = m_slots.empty() ? 0 : m_slots.size() - 1;
            clear();
        }

        void clear()
        {
            for (Element& element : m_slots)
                element.key = m_emptyKey;
            m_count = 0;
        }

        uint32_t getCount() const { return m_count; }
        uint32_t getSlotCount() const { return m_slots.size(); }
        uint32_t getLog2() const { return m_log2; }
        Key getEmptyKey() const { return m_emptyKey; }

        uint32_t KeyToIndex(Key key) const { return Hash_Utils::HashFunction<KeySize, 4>(&key) & m_mask; }

        /// True when the key was new. The empty key is refused (false, nothing stored).
        bool bAddValue(Key key, const Value& value)
        {
            if (isEmptyKey(key))
                return false;
            if (bNeedResize())
                resize();
            uint32_t index;
            return bAddElement(key, value, index);
        }

        /// Null when absent; the empty key is always absent.
        Value* getPtrValue(Key key)
        {
            Element* element = pGetElement(key);
            return element ? &element->value : nullptr;
        }
        const Value* getPtrValue(Key key) const { return const_cast<Hash*>(this)->getPtrValue(key); }

        bool bRemoveValue(Key key)
        {
            Element* element = pGetElement(key);
            if (!element)
                return false;
            RemoveWithoutCheck(static_cast<uint32_t>(element - m_slots.data()));
            return true;
        }

        Element* pGetElement(Key key)
        {
            if (isEmptyKey(key) || m_slots.empty())
                return nullptr;
            for (uint32_t index = KeyToIndex(key);; index = (index + 1) & m_mask)
            {
                Element& element = m_slots[index];
                if (element.key == key)
                    return &element;
                if (isEmptyKey(element.key))
                    return nullptr;
            }
        }

        void swap(Hash& other)
        {
            m_slots.swap(other.m_slots);
            std::swap(m_count, other.m_count);
            std::swap(m_log2, other.m_log2);
            std::swap(m_mask, other.m_mask);
        }

        /// True when the table is more than three quarters full.
        bool bNeedResize() const { return uint64_t(3) * m_slots.size() < uint64_t(4) * m_count || m_slots.empty(); }

        /// Doubles the slot count, keeping every key. Unchanged when storage runs out.
        void resize()
        {
            if (m_log2 >= 31)
                return;
            Hash grown(m_slots.empty() ? 3 : m_log2 + 1, m_emptyKey);
            if (grown.m_slots.empty())
                return;
            for (const Element& element : m_slots)
            {
                uint32_t index;
                if (!isEmptyKey(element.key))
                    grown.bAddElement(element.key, element.value, index);
            }
            swap(grown);
        }

        /// Stores value under key, probing from the key's home slot; true when the key was new.
        /// The table must have a free slot.
        bool bAddElement(Key key, const Value& value, uint32_t& index)
        {
            if (m_slots.empty() || m_count >= m_slots.size())
                return false;
            for (index = KeyToIndex(key);; index = (index + 1) & m_mask)
            {
                Element& element = m_slots[index];
                if (element.key == key)
                {
                    element.value = value;
                    return false;
                }
                if (isEmptyKey(element.key))
                {
                    element.key = key;
                    element.value = value;
                    ++m_count;
                    return true;
                }
            }
        }

        /// Frees the slot and moves back every later entry of the chain that would
        /// otherwise become unreachable from its home slot.
        void RemoveWithoutCheck(uint32_t slot)
        {
            uint32_t hole = slot;
            m_slots[hole].key = m_emptyKey;
            for (uint32_t index = (hole + 1) & m_mask; !isEmptyKey(m_slots[index].key); index = (index + 1) & m_mask)
            {
                const uint32_t home = KeyToIndex(m_slots[index].key);
                // The entry may stay when its home lies cyclically in (hole, index].
                const bool reachable = hole <= index ? (home > hole && home <= index) : (home > hole || home <= index);
                if (!reachable)
                {
                    m_slots[hole] = m_slots[index];
                    m_slots[index].key = m_emptyKey;
                    hole = index;
                }
            }
            --m_count;
        }

    private:
        bool isEmptyKey(Key key) const { return key == m_emptyKey; }

        Key m_emptyKey;
        FastArray<Element, uint32_t, 0, true> m_slots;
        uint32_t m_count = 0;
        uint32_t m_log2 = 0;
        uint32_t m_mask = 0;
    };
}
