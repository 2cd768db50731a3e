#pragma once

#include "core/containers/Fwd.h"
#include "core/containers/SafeArray.h"
#include "world/AABB3d.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    class FrustumDesc;
    class N3dTree;

    /// The tree's handle of one item. A world-update element begins with one, so the value
    /// and the handle are the same object; the tree never reads through the value.
    class N3dTreeElement
    {
    public:
        void initialize(WorldUpdateElement* const& value)
        {
            m_value = value;
            m_node = nullptr;
        }
        WorldUpdateElement* getValue() const { return m_value; }
        /// The node whose list holds the item; null when it is in no tree.
        N3dTree* getNode() const { return m_node; }
        void setNode(N3dTree* node) { m_node = node; }

    private:
        WorldUpdateElement* m_value = nullptr;
        N3dTree* m_node = nullptr;
    };

    /// Loose partition tree of boxes; every node is an N3dTree and the root is the tree.
    /// Items that straddle a node's split planes stay in that node; the others sink to the
    /// child cell that holds them, which is made on first need and kept until the tree dies.
    class N3dTree
    {
    public:
        static constexpr uint32_t kMaxSplitCount = 10;
        /// Items a non-root node keeps waiting before it grows a child.
        static constexpr uint32_t kPendingItemLimit = 20;
        /// Lists grow by this many items once full.
        static constexpr uint32_t kListGrowth = 20;

        // Construction values of the world update's tree.
        static constexpr uint32_t kWorldUpdateSplitCount = 1;
        static constexpr int kWorldUpdateDepth = 8;
        static AABB3d getWorldUpdateBounds();
        static AABB3d getWorldUpdateSplitRegion();
        /// A tree built with the world update's values (memory id 6); null when memory runs out.
        static N3dTree* newWorldUpdateTree();

        class N3dTree_StoredItem
        {
        public:
            void initialize(N3dTreeElement* element)
            {
                m_element = element;
                m_value = element->getValue();
            }
            void setAABBWhenStoredInTree(const AABB3d& box) { m_box = box; }
            const AABB3d& getAABB() const { return m_box; }
            WorldUpdateElement* getValue() const { return m_value; }
            N3dTreeElement* getElement() const { return m_element; }

        private:
            AABB3d m_box;                           // as last stored: queries read this, not the element
            WorldUpdateElement* m_value = nullptr;  // lists are searched by this pointer
            N3dTreeElement* m_element = nullptr;
        };

        using ItemList = SafeArray<N3dTree_StoredItem, 1, MemoryId::ID_SAFE_ARRAY>;

        /// Split counts are clamped to 1..10; depth is the number of levels still allowed below.
        N3dTree(const AABB3d& bounds, const AABB3d& splitRegion, uint32_t splitCountX, uint32_t splitCountY,
                uint32_t splitCountZ, N3dTree* parent, uint32_t childIndex, int depth);
        N3dTree(const N3dTree&) = delete;
        N3dTree& operator=(const N3dTree&) = delete;
        /// Frees every child node; stored elements are left alone (their handles are not touched).
        ~N3dTree();

        /// Stores the item starting at this node. An element already in a tree is taken out first.
        void insertItem(N3dTreeElement* element, const AABB3d& box);
        /// False when the element's node does not list it (or it is in no tree).
        bool removeItem(N3dTreeElement* element);
        /// Follows a box change; false (nothing changed) when the element's node does not list it.
        bool updateItem(N3dTreeElement* element, const AABB3d& box);
        /// Appends the value of every item whose stored box meets the frustum; each once.
        void collectInFrustum(const FrustumDesc& frustum, BaseSacVector<WorldUpdateElement*>& out) const;

        /// The child slot that holds the whole box, or -1 when it straddles a split plane.
        int getChildIndexFromAABB(const AABB3d& box) const;
        /// The cell of [min, max] along one axis of ascending planes, or -1 when it straddles one.
        static int getChildIndexInAxis_Generic(float min, float max, const float* planes, uint32_t count);
        uint32_t computeMaxChildrenCount() const;

        void pushItemIntoNormalList(N3dTreeElement* element, const AABB3d& box);
        void pushItemIntoOverlappingList(N3dTreeElement* element, const AABB3d& box);
        int findItemInNormalList(const N3dTreeElement* element) const;
        int findItemInOverlappingList(const N3dTreeElement* element) const;

        N3dTree* getParent() const { return m_parent; }
        N3dTree* getRoot() const { return m_root; }
        uint32_t getChildIndex() const { return m_childIndex; }
        /// Null while the slot (or the whole children array) is not made yet.
        N3dTree* getChild(uint32_t index) const;
        bool isLeaf() const { return m_leaf; }
        bool isUniform() const { return m_uniform; }
        int getDepth() const { return m_depth; }
        const AABB3d& getBounds() const { return m_bounds; }
        const AABB3d& getSplitRegion() const { return m_splitRegion; }
        uint32_t getSplitCount(uint32_t axis) const { return m_splitCounts[axis]; }
        /// Ascending plane positions of one axis (x 0, y 1, z 2).
        const float* getSplitPlanes(uint32_t axis) const { return m_planes[axis]; }
        const ItemList& getNormalList() const { return m_normalList; }
        const ItemList& getOverlappingList() const { return m_overlappingList; }

    private:
        /// insertItem below the public entry: the element is in no list when this runs.
        void insertFrom(N3dTreeElement* element, const AABB3d& box);
        void pushItemIntoList(ItemList& list, N3dTreeElement* element, const AABB3d& box);
        /// The box of child slot c cut out of parentBox by this node's planes.
        AABB3d computeChildBox(uint32_t childIndex, const AABB3d& parentBox) const;
        /// Makes the children array and child c when missing; null when memory runs out.
        N3dTree* getOrCreateChild(uint32_t childIndex);
        void pushDownNormalList();

        bool m_uniform = true;
        bool m_leaf = false;
        uint32_t m_splitCounts[3] = {1, 1, 1};
        float* m_planes[3] = {}; // each points at m_inlinePlanes[axis] when its count is 1, else owned
        float m_inlinePlanes[3] = {};
        N3dTree* m_parent = nullptr;
        uint32_t m_childIndex = 0;
        N3dTree* m_root = nullptr; // the root points at itself
        N3dTree** m_children = nullptr; // m_inlineChildren in the uniform case, else owned; null until needed
        N3dTree* m_inlineChildren[8] = {};
        uint32_t m_maxChildrenCount = 0;
        ItemList m_overlappingList; // items that straddle one of this node's planes
        ItemList m_normalList;      // items that fit one child but wait here; every item of a leaf
        int m_depth = 0;
        AABB3d m_bounds;
        AABB3d m_splitRegion;
    };
}
