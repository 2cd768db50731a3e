#include "core/object/LinkManager.h"

#include "core/memory/Memory.h"

#include <new>

namespace TYG
{
    // The link record is counted under memory id 18 with the other gameplay records.
    static constexpr MemoryId::TYG_ALLOCATOR_IDS kLinkManagerMemoryId = MemoryId::ID_STIMS;

    LinkManager* LinkManager::create()
    {
        if (s_instance)
            return s_instance;
        void* block = Memory::mallocCategory(sizeof(LinkManager), kLinkManagerMemoryId);
        if (!block)
            return nullptr;
        s_instance = ::new (block) LinkManager();
        return s_instance;
    }

    void LinkManager::destroy()
    {
        if (!s_instance)
            return;
        s_instance->~LinkManager();
        Memory::free(s_instance);
        s_instance = nullptr;
    }

    void LinkManager::addLink(const ObjectRef& parent, const ObjectRef& child)
    {
        m_children.add(parent, child);
        m_parents.add(child, parent);
    }

    void LinkManager::removeChildren(const ObjectRef& parent)
    {
        const ObjectRefLinkTable::RefList* children = m_children.get(parent);
        if (!children)
            return;
        for (const ObjectRef& child : *children)
            m_parents.remove(child, parent);
        m_children.removeKey(parent);
    }
}
