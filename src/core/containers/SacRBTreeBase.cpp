#include "core/containers/SacRBTreeBase.h"

namespace TYG
{
    namespace
    {
        using Node = SacRBTreeBase::TreeNodeBase;

        void rotateLeft(Node* x, Node*& root)
        {
            Node* y = x->m_right;
            x->m_right = y->m_left;
            if (y->m_left)
                y->m_left->m_parent = x;
            y->m_parent = x->m_parent;
            if (x == root)
                root = y;
            else if (x == x->m_parent->m_left)
                x->m_parent->m_left = y;
            else
                x->m_parent->m_right = y;
            y->m_left = x;
            x->m_parent = y;
        }

        void rotateRight(Node* x, Node*& root)
        {
            Node* y = x->m_left;
            x->m_left = y->m_right;
            if (y->m_right)
                y->m_right->m_parent = x;
            y->m_parent = x->m_parent;
            if (x == root)
                root = y;
            else if (x == x->m_parent->m_right)
                x->m_parent->m_right = y;
            else
                x->m_parent->m_left = y;
            y->m_right = x;
            x->m_parent = y;
        }

        bool isBlack(const Node* node) { return !node || node->m_colour == SacRBTreeBase::kBlack; }
    }

    SacRBTreeBase::TreeNodeBase* SacRBTreeBase::Minimum(TreeNodeBase* node)
    {
        while (node->m_left)
            node = node->m_left;
        return node;
    }

    SacRBTreeBase::TreeNodeBase* SacRBTreeBase::Maximum(TreeNodeBase* node)
    {
        while (node->m_right)
            node = node->m_right;
        return node;
    }

    SacRBTreeBase::TreeNodeBase* SacRBTreeBase::Increment(TreeNodeBase* node)
    {
        if (node->m_right)
            return Minimum(node->m_right);
        TreeNodeBase* parent = node->m_parent;
        while (node == parent->m_right)
        {
            node = parent;
            parent = parent->m_parent;
        }
        // Stepping past the rightmost node climbs to the header through the root.
        if (node->m_right != parent)
            node = parent;
        return node;
    }

    SacRBTreeBase::TreeNodeBase* SacRBTreeBase::Decrement(TreeNodeBase* node)
    {
        if (!node->m_parent)
            return node;
        if (node->m_colour == kRed && node->m_parent->m_parent == node)
            return node->m_right;
        if (node->m_left)
            return Maximum(node->m_left);
        TreeNodeBase* parent = node->m_parent;
        while (node == parent->m_left)
        {
            node = parent;
            parent = parent->m_parent;
        }
        return parent;
    }

    void SacRBTreeBase::Reset()
    {
        m_header.m_parent = nullptr;
        m_header.m_left = &m_header;
        m_header.m_right = &m_header;
        m_header.m_colour = kRed;
        m_count = 0;
    }

    void SacRBTreeBase::InsertNode(bool insertLeft, TreeNodeBase* node, TreeNodeBase* parent)
    {
        node->m_parent = parent;
        node->m_left = nullptr;
        node->m_right = nullptr;
        node->m_colour = kRed;

        if (insertLeft)
        {
            parent->m_left = node; // the header's left too, for the first node
            if (parent == &m_header)
            {
                m_header.m_parent = node;
                m_header.m_right = node;
            }
            else if (parent == m_header.m_left)
            {
                m_header.m_left = node;
            }
        }
        else
        {
            parent->m_right = node;
            if (parent == m_header.m_right)
                m_header.m_right = node;
        }

        Node*& root = m_header.m_parent;
        Node* x = node;
        while (x != root && x->m_parent->m_colour == kRed)
        {
            Node* grand = x->m_parent->m_parent;
            if (x->m_parent == grand->m_left)
            {
                Node* uncle = grand->m_right;
                if (uncle && uncle->m_colour == kRed)
                {
                    x->m_parent->m_colour = kBlack;
                    uncle->m_colour = kBlack;
                    grand->m_colour = kRed;
                    x = grand;
                }
                else
                {
                    if (x == x->m_parent->m_right)
                    {
                        x = x->m_parent;
                        rotateLeft(x, root);
                    }
                    x->m_parent->m_colour = kBlack;
                    grand->m_colour = kRed;
                    rotateRight(grand, root);
                }
            }
            else
            {
                Node* uncle = grand->m_left;
                if (uncle && uncle->m_colour == kRed)
                {
                    x->m_parent->m_colour = kBlack;
                    uncle->m_colour = kBlack;
                    grand->m_colour = kRed;
                    x = grand;
                }
                else
                {
                    if (x == x->m_parent->m_left)
                    {
                        x = x->m_parent;
                        rotateRight(x, root);
                    }
                    x->m_parent->m_colour = kBlack;
                    grand->m_colour = kRed;
                    rotateLeft(grand, root);
                }
            }
        }
        root->m_colour = kBlack;
        ++m_count;
    }

    void SacRBTreeBase::EraseNode(TreeNodeBase* z)
    {
        Node*& root = m_header.m_parent;
        Node*& leftmost = m_header.m_left;
        Node*& rightmost = m_header.m_right;
        Node* y = z;
        Node* x = nullptr;
        Node* xParent = nullptr;

        if (!y->m_left)
        {
            x = y->m_right;
        }
        else if (!y->m_right)
        {
            x = y->m_left;
        }
        else
        {
            y = Minimum(y->m_right); // z has two children: its successor takes its place
            x = y->m_right;
        }

        if (y != z)
        {
            z->m_left->m_parent = y;
            y->m_left = z->m_left;
            if (y != z->m_right)
            {
                xParent = y->m_parent;
                if (x)
                    x->m_parent = y->m_parent;
                y->m_parent->m_left = x;
                y->m_right = z->m_right;
                z->m_right->m_parent = y;
            }
            else
            {
                xParent = y;
            }
            if (root == z)
                root = y;
            else if (z->m_parent->m_left == z)
                z->m_parent->m_left = y;
            else
                z->m_parent->m_right = y;
            y->m_parent = z->m_parent;
            const uint32_t colour = y->m_colour;
            y->m_colour = z->m_colour;
            z->m_colour = colour;
            y = z; // y now names the node actually removed
        }
        else
        {
            xParent = y->m_parent;
            if (x)
                x->m_parent = y->m_parent;
            if (root == z)
                root = x;
            else if (z->m_parent->m_left == z)
                z->m_parent->m_left = x;
            else
                z->m_parent->m_right = x;
            if (leftmost == z)
                leftmost = z->m_right ? Minimum(x) : z->m_parent;
            if (rightmost == z)
                rightmost = z->m_left ? Maximum(x) : z->m_parent;
        }

        if (y->m_colour != kRed)
        {
            while (x != root && isBlack(x))
            {
                if (x == xParent->m_left)
                {
                    Node* w = xParent->m_right;
                    if (w->m_colour == kRed)
                    {
                        w->m_colour = kBlack;
                        xParent->m_colour = kRed;
                        rotateLeft(xParent, root);
                        w = xParent->m_right;
                    }
                    if (isBlack(w->m_left) && isBlack(w->m_right))
                    {
                        w->m_colour = kRed;
                        x = xParent;
                        xParent = xParent->m_parent;
                    }
                    else
                    {
                        if (isBlack(w->m_right))
                        {
                            w->m_left->m_colour = kBlack;
                            w->m_colour = kRed;
                            rotateRight(w, root);
                            w = xParent->m_right;
                        }
                        w->m_colour = xParent->m_colour;
                        xParent->m_colour = kBlack;
                        if (w->m_right)
                            w->m_right->m_colour = kBlack;
                        rotateLeft(xParent, root);
                        break;
                    }
                }
                else
                {
                    Node* w = xParent->m_left;
                    if (w->m_colour == kRed)
                    {
                        w->m_colour = kBlack;
                        xParent->m_colour = kRed;
                        rotateRight(xParent, root);
                        w = xParent->m_left;
                    }
                    if (isBlack(w->m_right) && isBlack(w->m_left))
                    {
                        w->m_colour = kRed;
                        x = xParent;
                        xParent = xParent->m_parent;
                    }
                    else
                    {
                        if (isBlack(w->m_left))
                        {
                            w->m_right->m_colour = kBlack;
                            w->m_colour = kRed;
                            rotateLeft(w, root);
                            w = xParent->m_left;
                        }
                        w->m_colour = xParent->m_colour;
                        xParent->m_colour = kBlack;
                        if (w->m_left)
                            w->m_left->m_colour = kBlack;
                        rotateRight(xParent, root);
                        break;
                    }
                }
            }
            if (x)
                x->m_colour = kBlack;
        }
        if (!root)
        {
            leftmost = &m_header;
            rightmost = &m_header;
        }
    }
}
