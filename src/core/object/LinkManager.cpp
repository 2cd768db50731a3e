#include "core/object/LinkManager.h"

namespace TYG
{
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
