#pragma once

#include "core/object/ObjectRefLinkTable.h"
#include "core/template/StaticManager.h"

namespace TYG
{
    /// The process-wide record of object links: the children of each object and, kept in
    /// step, its parents. Main thread only. Made by create() in a zero-filled block under
    /// memory id 18, with the other gameplay records.
    class LinkManager : public StaticManager<LinkManager, MemoryId::ID_STIMS, true>
    {
    public:
        /// Nothing to set up: the tables start empty.
        void init() {}

        void addLink(const ObjectRef& parent, const ObjectRef& child);
        /// Forgets every link from parent to its children, on both sides.
        void removeChildren(const ObjectRef& parent);
        /// Null when the object has none.
        const ObjectRefLinkTable::RefList* getChildren(const ObjectRef& object) const { return m_children.get(object); }
        const ObjectRefLinkTable::RefList* getParents(const ObjectRef& object) const { return m_parents.get(object); }

    private:
        friend class StaticManager<LinkManager, MemoryId::ID_STIMS, true>;
        LinkManager() = default;
        ~LinkManager() = default;

        ObjectRefLinkTable m_children;
        ObjectRefLinkTable m_parents;
    };
}
