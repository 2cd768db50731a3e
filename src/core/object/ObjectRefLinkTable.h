#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Hash.h"
#include "core/memory/BitTweak.h"
#include "core/object/ObjectRef.h"

#include <cstdint>

namespace TYG
{
    /// Multimap from an object reference to a list of references. Emptied lists keep their
    /// storage and are reused for the next new key.
    class ObjectRefLinkTable
    {
    public:
        using RefList = vector<ObjectRef>;
        static constexpr uint32_t kInitialLog2 = BitTweak::Log2<2048>::value;

        ObjectRefLinkTable();

        /// Appends value to key's list (duplicates kept). False for the invalid key or when
        /// storage ran out.
        bool add(const ObjectRef& key, const ObjectRef& value);
        /// Removes one occurrence of value (unordered); a list left empty is freed with its key.
        bool remove(const ObjectRef& key, const ObjectRef& value);
        bool removeKey(const ObjectRef& key);
        /// Null when the key has no list.
        const RefList* get(const ObjectRef& key) const;

        uint32_t getKeyCount() const { return m_table.getCount(); }
        /// Lists allocated so far, in use or free.
        uint32_t getListCount() const { return static_cast<uint32_t>(m_lists.size()); }
        uint32_t getFreeListCount() const { return static_cast<uint32_t>(m_freeLists.size()); }

    private:
        static constexpr uint32_t kNoList = 0xFFFFFFFFu;

        uint32_t takeListIndex();
        void freeListIndex(uint32_t index);

        Hash<uint32_t, uint32_t> m_table; // reference value -> index into m_lists
        vector<RefList> m_lists;
        vector<uint32_t> m_freeLists;
    };
}
