#pragma once

#include "core/object/ObjectRefLinkTable.h"

namespace TYG
{
    /// The process-wide record of object links: the children of each object and, kept in
    /// step, its parents. Main thread only.
    class LinkManager
    {
    public:
        /// Creates the instance once; later calls keep the existing one. Null when out of memory.
        static LinkManager* create();
        static void destroy();
        /// Null before create and after destroy.
        static LinkManager* get() { return s_instance; }

        void addLink(const ObjectRef& parent, const ObjectRef& child);
        /// Forgets every link from parent to its children, on both sides.
        void removeChildren(const ObjectRef& parent);
        /// Null when the object has none.
        const ObjectRefLinkTable::RefList* getChildren(const ObjectRef& object) const { return m_children.get(object); }
        const ObjectRefLinkTable::RefList* getParents(const ObjectRef& object) const { return m_parents.get(object); }

    private:
        LinkManager() = default;
        ~LinkManager() = default;

        ObjectRefLinkTable m_children;
        ObjectRefLinkTable m_parents;

        static inline LinkManager* s_instance = nullptr;
    };
}
