#pragma once

#include "core/containers/BaseSacVector.h"
#include "render/ZListViewNode.h"

#include <cstdint>

namespace TYG
{
    class View;
    class ObjectRef;

    /// The graphics adapter's Z-lists: every view that draws this frame holds an id into the
    /// manager's nodes, and components file what they draw into that node's lists. Ids are
    /// handed out afresh each frame; nodes are kept and reused.
    class GFX_ZlistManager
    {
    public:
        static constexpr uint32_t kInvalidId = 0xFFFFFFFFu;

        GFX_ZlistManager() = default;
        GFX_ZlistManager(const GFX_ZlistManager&) = delete;
        GFX_ZlistManager& operator=(const GFX_ZlistManager&) = delete;
        ~GFX_ZlistManager();

        /// Files the object for each view of the vector, in order. Types 0, 1, 3, 4, 5 and 7.
        template <ZLIST_TYPE Type>
        void AddPrimitiveInZList(const vector<View*>& views, typename ZListTypeInfo<Type>::PrimType* object,
                                 float depth, const ObjectRef& owner);
        /// Files the object for one view; dropped when the view refuses its visibility bits or
        /// holds no id. For ZLIST_2D the depth picks the layer (truncated, clamped to 0..31).
        /// Types 0, 1, 3, 4, 5, 7 and 8.
        template <ZLIST_TYPE Type>
        void AddPrimitiveInZList(const View& view, typename ZListTypeInfo<Type>::PrimType* object, float depth,
                                 const ObjectRef& owner);

        /// The id must be valid: callers test it for kInvalidId first.
        template <ZLIST_TYPE Type>
        GFX_Zlist<typename ZListTypeInfo<Type>::PrimType>& getZlistAt(uint32_t id)
        {
            return m_nodes[id]->getList<Type>();
        }
        /// layer 0..31.
        GFX_Zlist<GFXPrimitive>& get2DZlistAt(uint32_t id, uint32_t layer) { return m_nodes[id]->get2DList(layer); }

        /// The first free node's id, creating a node when every one is in use. kInvalidId only
        /// when memory runs out.
        uint32_t acquireZlistID();
        /// Empties the node and frees it; kInvalidId and ids past the slots are ignored.
        void releaseZlistID(uint32_t id);
        /// Every node emptied and freed; the nodes stay for reuse.
        void resetAllZlists();
        /// Frees every node; ids handed out before are void.
        void destroyAllZlists();

        /// Slots in the node vector, free or not.
        uint32_t getSlotCount() const { return static_cast<uint32_t>(m_nodes.size()); }
        /// Null for an id past the slots.
        ZListViewNode* getNode(uint32_t id) const { return id < m_nodes.size() ? m_nodes[id] : nullptr; }

    private:
        BaseSacVector<ZListViewNode*, MemoryId::ID_VECTOR> m_nodes; // owned; id 31 each
    };
}
