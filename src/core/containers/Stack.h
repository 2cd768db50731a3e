#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// A vector used from its back.
    template <class T, MemoryId::TYG_ALLOCATOR_IDS Id, class Interface, class Tag, bool Flag>
    class stack
    {
    public:
        stack() { m_tag.Associate("Vrel::SacStackItem"); }

        bool push(const T& value) { return m_items.push_back(value); }
        T& top() { return m_items.back(); }
        const T& top() const { return m_items.back(); }
        bool pop() { return m_items.pop_back(); }
        bool empty() const { return m_items.size() == 0; }
        uint64_t size() const { return m_items.size(); }
        void clear() { m_items.clear(); }

    private:
        vector<T, Id, Interface, Tag, Flag> m_items;
        [[no_unique_address]] Tag m_tag{"Vrel::SacStackItem"};
    };
}
