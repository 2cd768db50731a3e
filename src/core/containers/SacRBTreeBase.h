#pragma once

#include "core/containers/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// The untyped half of the red-black tree: the header node, the count and rebalancing.
    /// The header's left is the leftmost node, its right the rightmost, its parent the root;
    /// the header is red, which tells it apart from the (black) root.
    class SacRBTreeBase
    {
    public:
        enum : uint32_t
        {
            kRed = 0,
            kBlack = 1,
        };

        struct TreeNodeBase
        {
            TreeNodeBase* m_left;
            TreeNodeBase* m_right;
            TreeNodeBase* m_parent;
            uint32_t m_colour;
        };

        SacRBTreeBase() { Reset(); }
        SacRBTreeBase(const SacRBTreeBase&) = delete;
        SacRBTreeBase& operator=(const SacRBTreeBase&) = delete;

        uint32_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }

        static TreeNodeBase* Minimum(TreeNodeBase* node);
        static TreeNodeBase* Maximum(TreeNodeBase* node);
        /// The in-order successor; the header after the last node.
        static TreeNodeBase* Increment(TreeNodeBase* node);
        /// The predecessor; the rightmost node from the header; a node without parent is returned as is.
        static TreeNodeBase* Decrement(TreeNodeBase* node);

    protected:
        /// Links node under parent, keeps leftmost, rightmost and root current, rebalances, counts it.
        void InsertNode(bool insertLeft, TreeNodeBase* node, TreeNodeBase* parent);
        /// Unlinks node and rebalances; the caller destroys it and lowers the count.
        void EraseNode(TreeNodeBase* node);
        void Reset();

        TreeNodeBase* header() { return &m_header; }
        const TreeNodeBase* header() const { return &m_header; }
        TreeNodeBase* root() const { return m_header.m_parent; }

        TreeNodeBase m_header;
        uint32_t m_count;
    };
}
