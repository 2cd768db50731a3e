#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"
#include "world/ObjectPath.h"

#include <cstdint>

namespace TYG
{
    class BaseObject;
    class Event;

    /// One tag/value pair level data attaches to a link; the value is kept as text and parsed
    /// by the reader.
    struct TagValue
    {
        StringID tag;
        String8 value;

        /// Its own object group: tag, then value.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    /// True for a tag/value pair carrying the tag.
    class MatchTagValueStringIDFunctor
    {
    public:
        explicit MatchTagValueStringIDFunctor(const StringID& tag) : m_tag(tag) {}
        bool operator()(const TagValue& tagValue) const { return tagValue.tag == m_tag; }

    private:
        StringID m_tag;
    };

    /// One link of a link component: the linked object and the tags of the link.
    class ChildEntry
    {
    public:
        using TagValueList = vector<TagValue, MemoryId::ID_VECTOR>;

        const ObjectPath& getPath() const { return m_path; }
        void setPath(const ObjectPath& path) { m_path = path; }
        const TagValueList& getTagValueList() const { return m_tagValues; }
        bool isRuntime() const { return m_isRuntime; }
        void setIsRuntime(bool isRuntime) { m_isRuntime = isRuntime; }

        /// Appends a copy; null when the list could not grow.
        TagValue* addTagValue(const TagValue& tagValue);
        bool hasTag(const StringID& tag) const;

        // Each reads the value of the first pair carrying the tag. False (out untouched) when
        // no pair carries it; the bool form also answers false for a text other than
        // "true" / "false" (any case).
        bool getTagValue(const StringID& tag, float& out) const;
        bool getTagValue(const StringID& tag, int32_t& out) const;
        bool getTagValue(const StringID& tag, uint32_t& out) const;
        bool getTagValue(const StringID& tag, bool& out) const;
        bool getTagValue(const StringID& tag, StringID& out) const;

        /// Its own object group: path, then the tag list. The runtime mark is never written.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        const TagValue* findTag(const StringID& tag) const;

        ObjectPath m_path;
        TagValueList m_tagValues;
        bool m_isRuntime = false;  // added by addChild, not read from data
    };

    /// Links its actor to other objects named by path. Other components of the actor find
    /// "their" objects through it and pass events on to them; while its scene is active the
    /// links are also recorded in the link manager.
    class LinkComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(LinkComponent, ActorComponent)

    public:
        using ChildList = vector<ChildEntry, MemoryId::ID_VECTOR>;

        /// True for a child entry whose path equals the given one.
        class IsEqualFunctorChildEntryObjectPath
        {
        public:
            explicit IsEqualFunctorChildEntryObjectPath(const ObjectPath& path) : m_path(path) {}
            bool operator()(const ChildEntry& entry) const { return entry.getPath() == m_path; }

        private:
            const ObjectPath& m_path;  // the caller's; the functor lives within the call
        };

        LinkComponent() = default;
        ~LinkComponent() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }
        void onSceneActive() override;
        void onSceneInactive() override;

        const ChildList& getChildren() const { return m_children; }
        const ChildList& getAllChildren() const { return m_children; }

        /// Hands the event to every child that resolves, except the event's sender. With
        /// onlyUntagged, children whose entry carries tags are skipped.
        /// Links that lead back (an actor passing events on to itself, or actors passing them
        /// on to each other) end here: a component already passing this event on returns at
        /// once, and an actor that passes events on and whose first link component is passing
        /// this one on already had it and is skipped.
        void sendEventToChildren(Event* event, bool onlyUntagged);
        /// Hands the event to every resolving child whose entry carries the tag, the sender
        /// included; loops end as for sendEventToChildren.
        void sendEventToTaggedChildren(Event* event, StringID tag);
        /// Whether a send of this component is passing the event on right now.
        bool isPassingOn(const Event* event) const;

        /// Appends a run-time link to the object (relative path when both share a world, else
        /// absolute); null when the object is null or no path can be built.
        ChildEntry* addChild(const BaseObject* object);
        /// Appends a run-time link with the path; null when the list could not grow.
        ChildEntry* addChild(const ObjectPath& path);

        /// The tag value of the first entry whose path equals the given one; false when none.
        template <class T>
        bool getTagValue(const ObjectPath& path, const StringID& tag, T& out) const
        {
            const IsEqualFunctorChildEntryObjectPath samePath(path);
            for (uint32_t i = 0; i < m_children.size(); ++i)
            {
                if (samePath(m_children[i]))
                    return m_children[i].getTagValue(tag, out);
            }
            return false;
        }

        /// The object the path names as seen from the owning actor; null when none.
        BaseObject* resolveChild(const ObjectPath& path) const;

    private:
        // One per send running on this component, on the sender's stack, innermost first.
        struct EventInFlight
        {
            const Event* event;
            const EventInFlight* outer;
        };
        class PassingOn;

        /// Whether the object is an actor that passes events on and whose first link component
        /// is passing this one on.
        static bool isPassingOnThrough(BaseObject* object, const Event* event);

        ChildList m_children;  // data order, then entries added at run time
        const EventInFlight* m_eventsInFlight = nullptr;  // null while no send runs
    };

    class LinkComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(LinkComponent_Template, ActorComponent_Template)

    public:
        LinkComponent_Template() = default;
        ~LinkComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return LinkComponent::GetClassCRCStatic(); }

        /// Whether the owning actor passes every event it receives on to the children.
        bool isTransferEventsToChildren() const { return m_transferEventsToChildren; }
        void setTransferEventsToChildren(bool transfer) { m_transferEventsToChildren = transfer; }

    private:
        bool m_transferEventsToChildren = false;
    };
}
