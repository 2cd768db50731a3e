#pragma once

#include "core/containers/ContainerInterface.h"
#include "core/containers/Fwd.h"
#include "core/containers/Functors.h"
#include "core/containers/TagMarker.h"

#include <cstdint>

namespace TYG
{
    /// Chained hash map with a bucket count fixed at construction. Buckets and items use
    /// memory id 12; the bucket array is allocated at the first insertion and kept by clear.
    template <class Key, class Value, class Equal, class Interface, class Hash, class Tag>
    class hashmap
    {
    public:
        struct HashMapItem
        {
            HashMapItem(const Key& key, const Value& value) : first(key), second(value), next(nullptr) {}
            Key first;
            Value second;
            HashMapItem* next; // the next item of the same bucket
        };

        class const_iterator
        {
        public:
            const_iterator(HashMapItem* const* buckets, uint32_t bucketCount, uint32_t bucket, HashMapItem* item)
                : m_buckets(buckets), m_bucketCount(bucketCount), m_bucket(bucket), m_item(item)
            {
            }

            const HashMapItem& operator*() const { return *m_item; }
            const HashMapItem* operator->() const { return m_item; }
            const_iterator& operator++()
            {
                m_item = m_item->next;
                if (!m_item)
                    skipEmpty(m_bucket + 1);
                return *this;
            }
            bool operator!=(const const_iterator& other) const { return m_item != other.m_item; }
            bool operator==(const const_iterator& other) const { return m_item == other.m_item; }

            void skipEmpty(uint32_t bucket)
            {
                m_item = nullptr;
                for (m_bucket = bucket; m_buckets && m_bucket < m_bucketCount; ++m_bucket)
                {
                    if (m_buckets[m_bucket])
                    {
                        m_item = m_buckets[m_bucket];
                        return;
                    }
                }
            }

        private:
            HashMapItem* const* m_buckets;
            uint32_t m_bucketCount;
            uint32_t m_bucket;
            HashMapItem* m_item; // null at the end
        };

        explicit hashmap(uint32_t bucketCount) : m_hash(bucketCount), m_count(0), m_buckets(nullptr), m_tag("Vrel::SacMapItem")
        {
            m_tag.Associate("Vrel::SacMapItem");
        }
        hashmap(const hashmap&) = delete;
        hashmap& operator=(const hashmap&) = delete;

        ~hashmap()
        {
            clear();
            if (m_buckets)
                Interface::Free(m_buckets);
        }

        uint32_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        uint32_t getBucketCount() const { return m_hash.getBucketCount(); }

        /// The stored value; an existing key gets key and value reassigned. Null when an
        /// allocation failed (nothing changed then).
        Value* insert(const Key& key, const Value& value)
        {
            if (!m_buckets)
            {
                HashMapItem** buckets = Interface::template Alloc<HashMapItem*>(getBucketCount(), MemoryId::ID_TREE);
                Interface::VrelContainerAssert(buckets != nullptr, "Allocation failed");
                if (!buckets)
                    return nullptr;
                for (uint32_t i = 0; i < getBucketCount(); ++i)
                    buckets[i] = nullptr;
                m_buckets = buckets;
            }
            const uint32_t bucket = m_hash.Hash(key, getBucketCount());
            for (HashMapItem* item = m_buckets[bucket]; item; item = item->next)
            {
                if (m_equal(item->first, key))
                {
                    item->first = key;
                    item->second = value;
                    return &item->second;
                }
            }
            HashMapItem* item = Interface::template Alloc<HashMapItem>(1, MemoryId::ID_TREE);
            Interface::VrelContainerAssert(item != nullptr, "Allocation failed");
            if (!item)
                return nullptr;
            ::new (static_cast<void*>(item)) HashMapItem(key, value);
            item->next = m_buckets[bucket];
            m_buckets[bucket] = item;
            ++m_count;
            return &item->second;
        }

        Value* find(const Key& key) const
        {
            if (!m_buckets)
                return nullptr;
            for (HashMapItem* item = m_buckets[m_hash.Hash(key, getBucketCount())]; item; item = item->next)
            {
                if (m_equal(item->first, key))
                    return &item->second;
            }
            return nullptr;
        }

        /// Frees every item; the bucket array stays.
        void clear()
        {
            if (!m_buckets)
                return;
            for (uint32_t i = 0; i < getBucketCount(); ++i)
            {
                HashMapItem* item = m_buckets[i];
                while (item)
                {
                    HashMapItem* next = item->next;
                    Interface::Destroy(item);
                    Interface::Free(item);
                    item = next;
                }
                m_buckets[i] = nullptr;
            }
            m_count = 0;
        }

        const_iterator begin() const
        {
            const_iterator it(m_buckets, getBucketCount(), 0, nullptr);
            it.skipEmpty(0);
            return it;
        }
        const_iterator end() const { return const_iterator(m_buckets, getBucketCount(), getBucketCount(), nullptr); }

        /// The head of a bucket's chain (null when empty), for tests and debugging.
        const HashMapItem* getBucket(uint32_t bucket) const { return m_buckets ? m_buckets[bucket] : nullptr; }

    private:
        Hash m_hash;
        uint32_t m_count;
        HashMapItem** m_buckets;
        [[no_unique_address]] Equal m_equal;
        [[no_unique_address]] Tag m_tag;
    };
}
