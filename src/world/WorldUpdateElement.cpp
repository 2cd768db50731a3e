#include "world/WorldUpdateElement.h"

namespace TYG
{
    WorldUpdateElement::WorldUpdateElement(Pickable* object) : m_object(object)
    {
        initialize(this);
    }

    WorldUpdateElement::~WorldUpdateElement()
    {
        detachFromParent();
        detachAllChildren();
    }

    void WorldUpdateElement::attachTo(WorldUpdateElement* parent)
    {
        if (parent == m_parent || parent == this)
            return;
        detachFromParent();
        if (parent == nullptr)
            return;
        m_parent = parent;
        parent->m_children.push_back(this);
    }

    void WorldUpdateElement::detachFromParent()
    {
        if (m_parent == nullptr)
            return;
        ElementList& siblings = m_parent->m_children;
        for (uint32_t i = 0; i < siblings.size(); ++i)
        {
            if (siblings[i] == this)
            {
                // Unordered: the last entry takes the freed place.
                siblings.removeAtUnordered(i);
                break;
            }
        }
        m_parent = nullptr;
    }

    void WorldUpdateElement::detachAllChildren()
    {
        for (uint32_t i = 0; i < m_children.size(); ++i)
            m_children[i]->m_parent = nullptr;
        m_children.clear();
    }
}
