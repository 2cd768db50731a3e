#include "core/object/ObjectRefLinkTable.h"

namespace TYG
{
    // The invalid reference (0) is the table's empty key: it can never be a key.
    ObjectRefLinkTable::ObjectRefLinkTable() : m_table(kInitialLog2, ObjectRef::kInvalidValue) {}

    uint32_t ObjectRefLinkTable::takeListIndex()
    {
        if (!m_freeLists.empty())
        {
            const uint32_t index = m_freeLists.back();
            m_freeLists.pop_back();
            return index;
        }
        const uint64_t capacity = m_lists.capacity();
        if (m_lists.size() == capacity && capacity > 0)
        {
            // Grow by hand so the lists are moved by swapping, not copied element by element.
            const uint64_t grownCapacity = capacity + capacity / 2 + (capacity == 1 ? 1 : 0);
            vector<RefList> grown;
            if (!grown.reserve(grownCapacity) || !grown.resize(m_lists.size()))
                return kNoList;
            for (uint64_t i = 0; i < m_lists.size(); ++i)
                grown[i].swap(m_lists[i]);
            m_lists.swap(grown);
        }
        if (!m_lists.emplace_back())
            return kNoList;
        return static_cast<uint32_t>(m_lists.size() - 1);
    }

    void ObjectRefLinkTable::freeListIndex(uint32_t index)
    {
        m_lists[index].clear();
        m_freeLists.push_back(index);
    }

    bool ObjectRefLinkTable::add(const ObjectRef& key, const ObjectRef& value)
    {
        if (!key.isValid())
            return false;
        uint32_t index;
        if (const uint32_t* found = m_table.getPtrValue(key.getValue()))
        {
            index = *found;
        }
        else
        {
            index = takeListIndex();
            if (index == kNoList)
                return false;
            if (!m_table.bAddValue(key.getValue(), index))
            {
                freeListIndex(index);
                return false;
            }
        }
        return m_lists[index].push_back(value);
    }

    bool ObjectRefLinkTable::remove(const ObjectRef& key, const ObjectRef& value)
    {
        const uint32_t* found = m_table.getPtrValue(key.getValue());
        if (!found)
            return false;
        const uint32_t index = *found;
        RefList& list = m_lists[index];
        for (uint64_t i = 0; i < list.size(); ++i)
        {
            if (list[i] != value)
                continue;
            list.removeAtUnordered(i);
            if (list.empty())
            {
                freeListIndex(index);
                m_table.bRemoveValue(key.getValue());
            }
            return true;
        }
        return false;
    }

    bool ObjectRefLinkTable::removeKey(const ObjectRef& key)
    {
        const uint32_t* found = m_table.getPtrValue(key.getValue());
        if (!found)
            return false;
        freeListIndex(*found);
        m_table.bRemoveValue(key.getValue());
        return true;
    }

    const ObjectRefLinkTable::RefList* ObjectRefLinkTable::get(const ObjectRef& key) const
    {
        const uint32_t* found = m_table.getPtrValue(key.getValue());
        return found ? &m_lists[*found] : nullptr;
    }
}
