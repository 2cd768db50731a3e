#pragma once

#include "core/containers/ContainerInterface.h"
#include "core/containers/Fwd.h"
#include "core/containers/SacListBase.h"
#include "core/containers/TagMarker.h"
#include "core/debug/Assert.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace TYG
{
    /// Doubly linked list; nodes use memory id 16.
    template <class T, class Interface, class Tag>
    class list : public SacListBase
    {
    public:
        struct ListNode : ListNodeBase
        {
            explicit ListNode(const T& value) : ListNodeBase(), m_value(value) {}
            T m_value;
        };

        class iterator
        {
        public:
            using iterator_category = std::bidirectional_iterator_tag;
            using value_type = T;
            using difference_type = std::ptrdiff_t;
            using pointer = T*;
            using reference = T&;

            iterator() : m_node(nullptr) {}
            explicit iterator(ListNodeBase* node) : m_node(node) {}

            T& operator*() const { return static_cast<ListNode*>(m_node)->m_value; }
            T* operator->() const { return &static_cast<ListNode*>(m_node)->m_value; }
            iterator& operator++()
            {
                m_node = m_node->m_next;
                return *this;
            }
            iterator operator++(int)
            {
                iterator previous = *this;
                m_node = m_node->m_next;
                return previous;
            }
            iterator& operator--()
            {
                m_node = m_node->m_previous;
                return *this;
            }
            iterator operator--(int)
            {
                iterator previous = *this;
                m_node = m_node->m_previous;
                return previous;
            }
            iterator& operator+=(uint64_t steps)
            {
                while (steps--)
                    m_node = m_node->m_next;
                return *this;
            }
            iterator& operator-=(uint64_t steps)
            {
                while (steps--)
                    m_node = m_node->m_previous;
                return *this;
            }
            iterator operator+(uint64_t steps) const
            {
                iterator result = *this;
                return result += steps;
            }
            iterator operator-(uint64_t steps) const
            {
                iterator result = *this;
                return result -= steps;
            }
            bool operator==(const iterator& other) const { return m_node == other.m_node; }
            bool operator!=(const iterator& other) const { return m_node != other.m_node; }

            ListNodeBase* getNode() const { return m_node; }

        private:
            ListNodeBase* m_node;
        };
        using const_iterator = iterator;

        class reverse_iterator
        {
        public:
            explicit reverse_iterator(ListNodeBase* node) : m_node(node) {}
            T& operator*() const { return static_cast<ListNode*>(m_node)->m_value; }
            T* operator->() const { return &static_cast<ListNode*>(m_node)->m_value; }
            reverse_iterator& operator++()
            {
                m_node = m_node->m_previous;
                return *this;
            }
            reverse_iterator& operator--()
            {
                m_node = m_node->m_next;
                return *this;
            }
            bool operator==(const reverse_iterator& other) const { return m_node == other.m_node; }
            bool operator!=(const reverse_iterator& other) const { return m_node != other.m_node; }

        private:
            ListNodeBase* m_node;
        };

        list() { m_tag.Associate("Vrel::SacListItem"); }
        list(const list& other) : list() { *this = other; }
        ~list() { clear(); }

        /// An empty source clears; otherwise the sizes are matched and the values assigned in order.
        list& operator=(const list& other)
        {
            if (this == &other)
                return *this;
            if (other.empty())
            {
                clear();
                return *this;
            }
            resize(other.size(), other.front());
            iterator to = begin();
            for (iterator from = other.begin(); from != other.end() && to != end(); ++from, ++to)
                *to = *from;
            return *this;
        }

        iterator begin() const { return iterator(m_sentinel.m_next); }
        iterator end() const { return iterator(const_cast<ListNodeBase*>(&m_sentinel)); }
        reverse_iterator rbegin() const { return reverse_iterator(m_sentinel.m_previous); }
        reverse_iterator rend() const { return reverse_iterator(const_cast<ListNodeBase*>(&m_sentinel)); }

        T& front() const
        {
            TYG_ASSERT(m_count != 0, "front of an empty list");
            return *begin();
        }
        T& back() const
        {
            TYG_ASSERT(m_count != 0, "back of an empty list");
            return static_cast<ListNode*>(m_sentinel.m_previous)->m_value;
        }

        /// False when the node could not be allocated.
        bool push_back(const T& value) { return insert(end(), value) != end(); }

        /// The new node, before position; end() when the node could not be allocated.
        iterator insert(iterator position, const T& value)
        {
            ListNodeBase* next = position.getNode();
            return iterator(InternalInsert(next->m_previous, next, value));
        }

        /// The position after the erased node; end() is returned unchanged.
        iterator erase(iterator position)
        {
            ListNodeBase* node = position.getNode();
            if (node == &m_sentinel)
                return position;
            ListNodeBase* next = node->m_next;
            UnlinkNode(node);
            ListNode* typed = static_cast<ListNode*>(node);
            Interface::Destroy(typed);
            Interface::Free(typed);
            return iterator(next);
        }

        void pop_back()
        {
            if (m_count)
                erase(iterator(m_sentinel.m_previous));
        }

        void clear()
        {
            ListNodeBase* node = m_sentinel.m_next;
            while (node != &m_sentinel)
            {
                ListNodeBase* next = node->m_next;
                ListNode* typed = static_cast<ListNode*>(node);
                Interface::Destroy(typed);
                Interface::Free(typed);
                node = next;
            }
            Reset();
        }

        /// Appends copies of value or pops from the back until the count is n; stops early
        /// when a node cannot be allocated.
        void resize(uint64_t n, const T& value)
        {
            const T copy(value);
            while (m_count > n)
                pop_back();
            while (m_count < n)
            {
                if (!push_back(copy))
                    return;
            }
        }

        /// Removes every element equal to value.
        void remove(const T& value)
        {
            const T copy(value);
            for (iterator it = begin(); it != end();)
            {
                if (*it == copy)
                    it = erase(it);
                else
                    ++it;
            }
        }

    private:
        ListNodeBase* InternalInsert(ListNodeBase* previous, ListNodeBase* next, const T& value)
        {
            ListNode* node = Interface::template Alloc<ListNode>(1, MemoryId::ID_LIST);
            Interface::VrelContainerAssert(node != nullptr, "Allocation failed");
            if (!node)
                return &m_sentinel;
            ::new (static_cast<void*>(node)) ListNode(value);
            LinkNode(node, previous, next);
            return node;
        }

        [[no_unique_address]] Tag m_tag{"Vrel::SacListItem"};
    };
}
