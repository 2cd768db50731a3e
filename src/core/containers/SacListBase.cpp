#include "core/containers/SacListBase.h"

namespace TYG
{
    void SacListBase::LinkNode(ListNodeBase* node, ListNodeBase* previous, ListNodeBase* next)
    {
        node->m_previous = previous;
        node->m_next = next;
        previous->m_next = node;
        next->m_previous = node;
        ++m_count;
    }

    void SacListBase::UnlinkNode(ListNodeBase* node)
    {
        node->m_previous->m_next = node->m_next;
        node->m_next->m_previous = node->m_previous;
        --m_count;
    }

    void SacListBase::Reset()
    {
        m_sentinel.m_next = &m_sentinel;
        m_sentinel.m_previous = &m_sentinel;
        m_count = 0;
    }
}
