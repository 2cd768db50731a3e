#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/ContainerInterface.h"
#include "core/containers/Fwd.h"
#include "core/containers/Functors.h"
#include "core/containers/Pair.h"
#include "core/containers/SacRBTreeBase.h"
#include "core/containers/TagMarker.h"
#include "core/debug/Assert.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace TYG
{
    /// Red-black tree of unique keys. Nodes are allocated one by one with memory id 12.
    ///
    /// Loaded in place, the nodes come from the load-in-place block in order (node i holds the
    /// i-th insertion) and are never freed here. An insertion past the block, an erase or an
    /// assignment first copies every node into storage of the tree's own and clears the
    /// loaded-in-place flag, so the block's nodes are never reused out of order.
    template <class Value, class Key, class Interface, class Tag, class Compare, class KeyOf>
    class SacRBTree : public SacRBTreeBase
    {
    public:
        struct Node : TreeNodeBase
        {
            explicit Node(const Value& value) : TreeNodeBase(), m_value(value) {}
            Value m_value;
        };

        class iterator
        {
        public:
            using iterator_category = std::bidirectional_iterator_tag;
            using value_type = Value;
            using difference_type = std::ptrdiff_t;
            using pointer = Value*;
            using reference = Value&;

            iterator() : m_node(nullptr) {}
            explicit iterator(TreeNodeBase* node) : m_node(node) {}

            Value& operator*() const
            {
                Interface::VrelContainerAssert(m_node != nullptr, "Invalid node");
                TYG_ASSERT(m_node != nullptr, "Invalid node");
                return static_cast<Node*>(m_node)->m_value;
            }
            Value* operator->() const { return &**this; }
            iterator& operator++()
            {
                m_node = SacRBTreeBase::Increment(m_node);
                return *this;
            }
            iterator operator++(int)
            {
                iterator previous = *this;
                ++*this;
                return previous;
            }
            /// A null iterator is reported and left as it is.
            iterator& operator--()
            {
                Interface::VrelContainerAssert(m_node != nullptr, "Invalid node");
                if (m_node)
                    m_node = SacRBTreeBase::Decrement(m_node);
                return *this;
            }
            iterator operator--(int)
            {
                iterator previous = *this;
                --*this;
                return previous;
            }
            bool operator==(const iterator& other) const { return m_node == other.m_node; }
            bool operator!=(const iterator& other) const { return m_node != other.m_node; }

            TreeNodeBase* getNode() const { return m_node; }

        private:
            TreeNodeBase* m_node;
        };
        using const_iterator = iterator;

        class reverse_iterator
        {
        public:
            explicit reverse_iterator(iterator base) : m_base(base) {}
            Value& operator*() const
            {
                iterator previous = m_base;
                return *--previous;
            }
            Value* operator->() const { return &**this; }
            reverse_iterator& operator++()
            {
                --m_base;
                return *this;
            }
            reverse_iterator& operator--()
            {
                ++m_base;
                return *this;
            }
            bool operator==(const reverse_iterator& other) const { return m_base == other.m_base; }
            bool operator!=(const reverse_iterator& other) const { return m_base != other.m_base; }
            iterator base() const { return m_base; }

        private:
            iterator m_base;
        };

        SacRBTree() : m_tag("Vrel::SacRBTreeItem"), m_loadedInPlace(false) { m_tag.Associate("Vrel::SacRBTreeItem"); }

        SacRBTree(const SacRBTree& other) : m_tag("Vrel::SacRBTreeItem"), m_loadedInPlace(false)
        {
            m_tag.Associate("Vrel::SacRBTreeItem");
            InternalCopyFrom(other);
        }

        ~SacRBTree()
        {
            if (!m_loadedInPlace)
                clear();
        }

        SacRBTree& operator=(const SacRBTree& other)
        {
            if (this != &other)
            {
                clear();
                InternalCopyFrom(other);
            }
            return *this;
        }

        static constexpr uint64_t TreeNodeSizeOf() { return sizeof(Node); }
        static constexpr uint64_t TreeNodeAlignOf() { return alignof(Node); }

        bool isLoadedInPlace() const { return m_loadedInPlace; }

        iterator begin() const { return iterator(m_header.m_left); }
        iterator end() const { return iterator(const_cast<TreeNodeBase*>(&m_header)); }
        reverse_iterator rbegin() const { return reverse_iterator(end()); }
        reverse_iterator rend() const { return reverse_iterator(begin()); }

        iterator find(const Key& key) const { return InternalFind(key); }

        /// The element and true, or the existing element and false. end() and false when the
        /// node could not be allocated.
        pair<iterator, bool> insert(const Value& value) { return InsertUnique(value); }

        /// The successor of the erased element; end() is returned unchanged.
        iterator erase(iterator position) { return InternalErase(position); }

        uint32_t erase(const Key& key)
        {
            iterator it = find(key);
            if (it == end())
                return 0;
            erase(it);
            return 1;
        }

        /// Frees every node. A tree loaded in place only destroys the values and lets go of its block.
        void clear()
        {
            if (m_loadedInPlace)
            {
                destroyValues(root());
                dropInPlace();
            }
            else
            {
                InternalClear(root());
            }
            Reset();
        }

        /// The first element whose key is not less than key.
        iterator lowerbound(const Key& key) const
        {
            TreeNodeBase* result = const_cast<TreeNodeBase*>(&m_header);
            TreeNodeBase* node = root();
            while (node)
            {
                if (!m_compare(keyOf(node), key))
                {
                    result = node;
                    node = node->m_left;
                }
                else
                {
                    node = node->m_right;
                }
            }
            return iterator(result);
        }

        /// The first element whose key is greater than key.
        iterator upperbound(const Key& key) const
        {
            TreeNodeBase* result = const_cast<TreeNodeBase*>(&m_header);
            TreeNodeBase* node = root();
            while (node)
            {
                if (m_compare(key, keyOf(node)))
                {
                    result = node;
                    node = node->m_left;
                }
                else
                {
                    node = node->m_right;
                }
            }
            return iterator(result);
        }

        pair<iterator, iterator> equalrange(const Key& key) const
        {
            return pair<iterator, iterator>(lowerbound(key), upperbound(key));
        }

        /// Gives the tree count nodes of a load-in-place block (null with 0 is allowed); later
        /// insertions take them in order.
        void setLoadInPlace(void* buffer, uint64_t count)
        {
            if (m_loadedInPlace)
            {
                destroyValues(root());
                Reset();
            }
            else
            {
                clear();
            }
            m_loadedInPlace = true;
            m_nodePool.setLoadInPlace(static_cast<NodeStorage*>(buffer), count);
        }

        iterator InternalFind(const Key& key) const
        {
            TreeNodeBase* candidate = const_cast<TreeNodeBase*>(&m_header);
            TreeNodeBase* node = root();
            while (node)
            {
                if (!m_compare(keyOf(node), key))
                {
                    candidate = node;
                    node = node->m_left;
                }
                else
                {
                    node = node->m_right;
                }
            }
            if (candidate == &m_header || m_compare(key, keyOf(candidate)))
                return end();
            return iterator(candidate);
        }

        pair<iterator, bool> InsertUnique(const Value& value)
        {
            const Key& key = m_keyOf(value);
            TreeNodeBase* parent = &m_header;
            TreeNodeBase* node = root();
            bool less = true;
            while (node)
            {
                parent = node;
                less = m_compare(key, keyOf(node));
                node = less ? node->m_left : node->m_right;
            }
            TreeNodeBase* previous = parent;
            if (less)
            {
                if (parent == m_header.m_left)
                    return inserted(InternalInsert(nullptr, parent, value));
                previous = SacRBTreeBase::Decrement(parent);
            }
            if (m_compare(keyOf(previous), key))
                return inserted(InternalInsert(nullptr, parent, value));
            return pair<iterator, bool>(iterator(previous), false);
        }

        /// Links a new node holding value under parent; end() when no node could be had.
        iterator InternalInsert(TreeNodeBase* hint, TreeNodeBase* parent, const Value& value)
        {
            if (m_loadedInPlace && m_count >= m_nodePool.size())
            {
                // Keep the key safe: value may live in a node that the copy releases.
                const Value copy(value);
                if (!detachFromPlace())
                    return end();
                pair<iterator, bool> result = InsertUnique(copy);
                return result.first;
            }
            Node* node = nullptr;
            if (m_loadedInPlace)
            {
                node = reinterpret_cast<Node*>(&m_nodePool[m_count]);
            }
            else
            {
                node = Interface::template Alloc<Node>(1, MemoryId::ID_TREE);
                Interface::VrelContainerAssert(node != nullptr, "Allocation failed");
                if (!node)
                    return end();
            }
            ::new (static_cast<void*>(node)) Node(value);
            const bool left = parent == &m_header || hint != nullptr || m_compare(m_keyOf(value), keyOf(parent));
            InsertNode(left, node, parent);
            return iterator(node);
        }

        iterator InternalErase(iterator position)
        {
            if (position == end() || !position.getNode())
                return position;
            if (m_loadedInPlace)
            {
                const Key key = keyOf(position.getNode());
                if (!detachFromPlace())
                    return position;
                position = find(key);
            }
            iterator next = position;
            ++next;
            Node* node = static_cast<Node*>(position.getNode());
            EraseNode(node);
            Interface::Destroy(node);
            Interface::Free(node);
            --m_count;
            return next;
        }

    protected:
        // One node's room in a load-in-place block.
        struct NodeStorage
        {
            alignas(Node) unsigned char m_bytes[sizeof(Node)];
        };

        pair<iterator, bool> inserted(iterator it) const { return pair<iterator, bool>(it, it != end()); }

        const Key& keyOf(const TreeNodeBase* node) const { return m_keyOf(static_cast<const Node*>(node)->m_value); }

        void InternalClear(TreeNodeBase* node)
        {
            while (node)
            {
                InternalClear(node->m_right);
                TreeNodeBase* left = node->m_left;
                Node* typed = static_cast<Node*>(node);
                Interface::Destroy(typed);
                Interface::Free(typed);
                node = left;
            }
        }

        void destroyValues(TreeNodeBase* node)
        {
            while (node)
            {
                destroyValues(node->m_right);
                TreeNodeBase* left = node->m_left;
                Interface::Destroy(static_cast<Node*>(node));
                node = left;
            }
        }

        void dropInPlace()
        {
            m_nodePool.setLoadInPlace(nullptr, 0);
            m_loadedInPlace = false;
        }

        /// Clones a subtree under parent: the right subtree by recursion, the left spine by a
        /// loop. Null when an allocation failed; what was cloned is freed then.
        Node* InternalCopy(const TreeNodeBase* source, TreeNodeBase* parent)
        {
            Node* top = cloneNode(source);
            if (!top)
                return nullptr;
            top->m_parent = parent;
            if (source->m_right && !(top->m_right = InternalCopy(source->m_right, top)))
            {
                InternalClear(top);
                return nullptr;
            }
            TreeNodeBase* attach = top;
            for (source = source->m_left; source; source = source->m_left)
            {
                Node* copy = cloneNode(source);
                if (!copy)
                {
                    InternalClear(top);
                    return nullptr;
                }
                attach->m_left = copy;
                copy->m_parent = attach;
                if (source->m_right && !(copy->m_right = InternalCopy(source->m_right, copy)))
                {
                    InternalClear(top);
                    return nullptr;
                }
                attach = copy;
            }
            return top;
        }

        /// Becomes a copy of other in nodes of its own; false (and empty) when allocation failed.
        bool InternalCopyFrom(const SacRBTree& other)
        {
            if (!other.root())
                return true;
            Node* copy = InternalCopy(other.root(), &m_header);
            if (!copy)
                return false;
            m_header.m_parent = copy;
            m_header.m_left = Minimum(copy);
            m_header.m_right = Maximum(copy);
            m_count = other.m_count;
            return true;
        }

        /// Moves the nodes out of the load-in-place block into the tree's own; false (tree
        /// unchanged) when allocation failed.
        bool detachFromPlace()
        {
            Node* copy = root() ? InternalCopy(root(), &m_header) : nullptr;
            if (root() && !copy)
                return false;
            const uint32_t count = m_count;
            destroyValues(root());
            dropInPlace();
            Reset();
            if (copy)
            {
                m_header.m_parent = copy;
                m_header.m_left = Minimum(copy);
                m_header.m_right = Maximum(copy);
                m_count = count;
            }
            return true;
        }

        Node* cloneNode(const TreeNodeBase* source)
        {
            Node* node = Interface::template Alloc<Node>(1, MemoryId::ID_TREE);
            Interface::VrelContainerAssert(node != nullptr, "Allocation failed");
            if (!node)
                return nullptr;
            ::new (static_cast<void*>(node)) Node(static_cast<const Node*>(source)->m_value);
            node->m_colour = source->m_colour;
            node->m_left = nullptr;
            node->m_right = nullptr;
            node->m_parent = nullptr;
            return node;
        }

        [[no_unique_address]] Tag m_tag;
        vector<NodeStorage> m_nodePool; // the nodes of a tree loaded in place
        bool m_loadedInPlace;
        [[no_unique_address]] Compare m_compare;
        [[no_unique_address]] KeyOf m_keyOf;
    };
}
