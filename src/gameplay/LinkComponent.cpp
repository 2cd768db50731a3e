#include "gameplay/LinkComponent.h"

#include "core/memory/Memory.h"
#include "core/object/LinkManager.h"
#include "core/serialize/CSerializerObject.h"
#include "events/Event.h"
#include "world/Actor.h"
#include "world/BaseObject.h"
#include "world/Pickable.h"

#include <cstdlib>

namespace TYG
{
    namespace
    {
        Pickable* asPickable(BaseObject* object)
        {
            return object != nullptr ? object->DynamicCast<Pickable>(Pickable::GetClassCRCStatic()) : nullptr;
        }
    }

    // ---- TagValue

    void TagValue::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializeObjectGroupOpen(serializer, static_cast<uint32_t>(sizeof(TagValue)), 8))
        {
            serializer->SerializeField(nullptr, tag, flags);
            serializer->SerializeField(nullptr, value, flags);
            serializeObjectGroupClose(serializer);
        }
    }

    // ---- ChildEntry

    TagValue* ChildEntry::addTagValue(const TagValue& tagValue)
    {
        if (!m_tagValues.push_back(tagValue))
            return nullptr;
        return &m_tagValues.back();
    }

    const TagValue* ChildEntry::findTag(const StringID& tag) const
    {
        const MatchTagValueStringIDFunctor matches(tag);
        for (uint32_t i = 0; i < m_tagValues.size(); ++i)
        {
            if (matches(m_tagValues[i]))
                return &m_tagValues[i];
        }
        return nullptr;
    }

    bool ChildEntry::hasTag(const StringID& tag) const { return findTag(tag) != nullptr; }

    bool ChildEntry::getTagValue(const StringID& tag, float& out) const
    {
        const TagValue* found = findTag(tag);
        if (found == nullptr)
            return false;
        out = static_cast<float>(std::atof(found->value.cStr()));
        return true;
    }

    bool ChildEntry::getTagValue(const StringID& tag, int32_t& out) const
    {
        const TagValue* found = findTag(tag);
        if (found == nullptr)
            return false;
        out = found->value.atoi32();
        return true;
    }

    bool ChildEntry::getTagValue(const StringID& tag, uint32_t& out) const
    {
        const TagValue* found = findTag(tag);
        if (found == nullptr)
            return false;
        out = found->value.atou32();
        return true;
    }

    bool ChildEntry::getTagValue(const StringID& tag, bool& out) const
    {
        const TagValue* found = findTag(tag);
        if (found == nullptr)
            return false;
        if (found->value.equals(String8("true"), true))
        {
            out = true;
            return true;
        }
        if (found->value.equals(String8("false"), true))
        {
            out = false;
            return true;
        }
        return false;
    }

    bool ChildEntry::getTagValue(const StringID& tag, StringID& out) const
    {
        const TagValue* found = findTag(tag);
        if (found == nullptr)
            return false;
        out = StringID(found->value);
        return true;
    }

    void ChildEntry::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializeObjectGroupOpen(serializer, static_cast<uint32_t>(sizeof(ChildEntry)), 8))
        {
            serializer->SerializeField(nullptr, m_path, flags);
            serializer->Serialize(nullptr, m_tagValues, flags);
            serializeObjectGroupClose(serializer);
        }
    }

    // ---- LinkComponent

    void LinkComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        // Links are level data: checkpoint and other partial passes leave them alone.
        if ((flags & (0x800u | 0x1000u)) == 0 && serializer->isFlagged(flags, 0xC3u))
            serializer->Serialize(nullptr, m_children, flags);
    }

    BaseObject* LinkComponent::resolveChild(const ObjectPath& path) const { return getObjectFromPath(path); }

    // Marks the event as being passed on by the component for the scope of one send.
    class LinkComponent::PassingOn
    {
    public:
        PassingOn(LinkComponent& link, const Event* event) : m_link(link), m_node{event, link.m_eventsInFlight}
        {
            m_link.m_eventsInFlight = &m_node;
        }
        ~PassingOn() { m_link.m_eventsInFlight = m_node.outer; }
        PassingOn(const PassingOn&) = delete;
        PassingOn& operator=(const PassingOn&) = delete;

    private:
        LinkComponent& m_link;
        EventInFlight m_node;
    };

    bool LinkComponent::isPassingOn(const Event* event) const
    {
        for (const EventInFlight* node = m_eventsInFlight; node != nullptr; node = node->outer)
        {
            if (node->event == event)
                return true;
        }
        return false;
    }

    bool LinkComponent::isPassingOnThrough(BaseObject* object, const Event* event)
    {
        // Only actors that pass every event on can close a loop; the others get the event as
        // usual, even when one of their components is sending it.
        Actor* actor = object->DynamicCast<Actor>(Actor::GetClassCRCStatic());
        if (actor == nullptr || (actor->getActorStateBits() & Actor::kTransferEventsToChildren) == 0)
            return false;
        const LinkComponent* link = actor->GetComponent<LinkComponent>();
        return link != nullptr && link->isPassingOn(event);
    }

    void LinkComponent::sendEventToChildren(Event* event, bool onlyUntagged)
    {
        if (event == nullptr || isPassingOn(event))
            return;
        const PassingOn passing(*this, event);
        // The size is read at every step: a receiver may add links while the loop runs, and
        // those are visited too. Entries are taken by index since the list may reallocate.
        for (uint32_t i = 0; i < m_children.size(); ++i)
        {
            if (onlyUntagged && m_children[i].getTagValueList().size() != 0)
                continue;
            Pickable* child = asPickable(resolveChild(m_children[i].getPath()));
            if (child == nullptr || child->getRef() == event->getSender() || isPassingOnThrough(child, event))
                continue;
            child->onEvent(event);
        }
    }

    void LinkComponent::sendEventToTaggedChildren(Event* event, StringID tag)
    {
        if (event == nullptr || isPassingOn(event))
            return;
        const PassingOn passing(*this, event);
        for (uint32_t i = 0; i < m_children.size(); ++i)
        {
            if (!m_children[i].hasTag(tag))
                continue;
            Pickable* child = asPickable(resolveChild(m_children[i].getPath()));
            if (child != nullptr && !isPassingOnThrough(child, event))
                child->onEvent(event);
        }
    }

    ChildEntry* LinkComponent::addChild(const BaseObject* object)
    {
        if (object == nullptr)
            return nullptr;
        ObjectPath path;
        if (!buildRelativeObjectPath(GetActor(), object, path) && !buildAbsoluteObjectPath(object, path))
            return nullptr;
        return addChild(path);
    }

    ChildEntry* LinkComponent::addChild(const ObjectPath& path)
    {
        ChildEntry* entry = m_children.emplace_back();
        if (entry == nullptr)
            return nullptr;
        entry->setPath(path);
        entry->setIsRuntime(true);
        return entry;
    }

    void LinkComponent::onSceneActive()
    {
        Actor* actor = GetActor();
        LinkManager* links = LinkManager::get();
        if (actor == nullptr || links == nullptr)
            return;
        // Forget the old links first so that a second activation does not double them.
        links->removeChildren(actor->getRef());
        for (uint32_t i = 0; i < m_children.size(); ++i)
        {
            if (BaseObject* child = resolveChild(m_children[i].getPath()))
                links->addLink(actor->getRef(), child->getRef());
        }
    }

    void LinkComponent::onSceneInactive()
    {
        Actor* actor = GetActor();
        LinkManager* links = LinkManager::get();
        if (actor != nullptr && links != nullptr)
            links->removeChildren(actor->getRef());
    }

    // ---- LinkComponent_Template

    void LinkComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_transferEventsToChildren, flags);
    }

    ActorComponent* LinkComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) LinkComponent;
    }
}
