#pragma once

#include "core/containers/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// The untyped half of the doubly linked list: a sentinel that an empty list points at itself.
    class SacListBase
    {
    public:
        struct ListNodeBase
        {
            ListNodeBase* m_next;
            ListNodeBase* m_previous;
        };

        SacListBase() { Reset(); }
        SacListBase(const SacListBase&) = delete;
        SacListBase& operator=(const SacListBase&) = delete;

        uint64_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }

    protected:
        /// Links node between previous and next and counts it.
        void LinkNode(ListNodeBase* node, ListNodeBase* previous, ListNodeBase* next);
        /// Unlinks node and uncounts it; the caller destroys it.
        void UnlinkNode(ListNodeBase* node);
        void Reset();

        ListNodeBase m_sentinel;
        uint64_t m_count;
    };
}
