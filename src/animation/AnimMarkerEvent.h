#pragma once

#include "core/math/Vec2d.h"
#include "core/string/StringID.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// Sent when a playing animation passes one of its markers. Only a base: registered in no
    /// factory, its class id is answered by its subclasses' tests.
    class AnimMarkerEvent : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimMarkerEvent, Event)

    public:
        AnimMarkerEvent() = default;

        /// Bone index; -1 for none.
        int32_t getBoneParent() const { return m_boneParent; }
        void setBoneParent(int32_t boneParent) { m_boneParent = boneParent; }
        StringID getName() const { return m_name; }
        void setName(const StringID& name) { m_name = name; }
        const Vec2d& getPosition() const { return m_position; }
        void setPosition(const Vec2d& position) { m_position = position; }
        /// The friendly name of the sub-animation that fired the marker, written before sending.
        StringID getFriendly() const { return m_friendly; }
        void setFriendly(const StringID& friendly) { m_friendly = friendly; }

        /// name and position after the Event part; boneParent and friendly stay out.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        /// The code that precedes the record inside a track; 0xFFFFFFFF for the base, which no track stores.
        virtual uint32_t getCookedType() const { return 0xFFFFFFFFu; }
        /// The record inside a track: name, position, boneParent; subclasses append their value.
        virtual void serializeCooked(ArchiveMemory& archive);

    private:
        int32_t m_boneParent = -1;
        StringID m_name; // invalid until a marker sets it
        Vec2d m_position;
        StringID m_friendly;
    };

    /// A new marker of the class a track's type code names (1 effect, 2 animation, 3 gameplay,
    /// 4 polyline, 5 partition), default-constructed under the animation memory id; null for any other code.
    AnimMarkerEvent* createAnimMarkerEvent(uint32_t cookedType);
}
