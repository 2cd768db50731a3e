#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/object/ObjectRef.h"

#include <cstdint>

namespace TYG
{
    class GFXPrimitive;

    /// One entry of a Z-list.
    template <class T>
    struct ZList_Node
    {
        T* m_primitive = nullptr; // not owned: the filer keeps it alive until the frame is drawn
        float m_depth = 0.0f;     // larger is nearer the camera

        T* getPrimitive() const { return m_primitive; }
        float getDepth() const { return m_depth; }
        // Nothing reads the owner back, so entries stay two words.
        void setObjectRef(const ObjectRef&) {}
        ObjectRef getObjectRef() const { return ObjectRef(); }
    };

    /// One per-view list of objects to draw. Reset every frame; the storage stays so that a
    /// frame in the steady state allocates nothing.
    template <class T>
    class GFX_Zlist
    {
    public:
        using Node = ZList_Node<T>;

        /// Appends {object, depth} and ORs the object's pass filter flags into the pass flag.
        void addNode(T* object, float depth, const ObjectRef& owner)
        {
            Node* node = m_entries.emplace_back();
            if (node == nullptr)
                return;
            node->m_primitive = object;
            node->m_depth = depth;
            node->setObjectRef(owner);
            m_passFlag |= object->getPassFilterFlag();
        }

        /// Empties the list and its pass flag; the storage is kept.
        void reset()
        {
            m_entries.clear();
            m_passFlag = 0;
        }

        /// Ascending depth, so a forward walk draws from the farthest entry. Equal depths keep
        /// their filing order and NaN depths go last: a frame never depends on where objects
        /// were allocated. Lists of GFXPrimitive only.
        void sort();

        uint32_t getNumberEntry() const { return static_cast<uint32_t>(m_entries.size()); }
        const Node& getNodeAt(uint32_t index) const { return m_entries[index]; }
        Node& getNodeAt(uint32_t index) { return m_entries[index]; }
        /// The OR of the pass filter flags filed since the last reset.
        uint32_t getPassFlag() const { return m_passFlag; }

    private:
        BaseSacVector<Node, MemoryId::ID_VECTOR> m_entries;
        BaseSacVector<Node, MemoryId::ID_VECTOR> m_sortScratch; // the sort's second buffer, kept
        uint32_t m_passFlag = 0;
    };

    template <>
    void GFX_Zlist<GFXPrimitive>::sort();
}
