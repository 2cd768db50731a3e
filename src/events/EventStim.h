#pragma once

#include "core/containers/FixedArray.h"
#include "core/math/Vec2d.h"
#include "events/Event.h"
#include "physics/Fwd.h"
#include "physics/SCollidableContact.h"

namespace TYG
{
    /// A hit stimulus: a shape swept from prevPos to pos at angle, at depth, delivered by the
    /// stims manager to every actor it touches.
    class EventStim : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventStim, Event)

    public:
        static constexpr uint32_t kMaxContacts = 31;
        using Contacts = FixedArray<SCollidableContact, kMaxContacts>;

        EventStim() = default;

        /// Empties the contacts and clears stopProcessing; everything else stays.
        virtual void reset();

        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }
        const Vec2d& getPrevPos() const { return m_prevPos; }
        void setPrevPos(const Vec2d& prevPos) { m_prevPos = prevPos; }
        /// Radians.
        float getAngle() const { return m_angle; }
        void setAngle(float angle) { m_angle = angle; }
        float getDepth() const { return m_depth; }
        void setDepth(float depth) { m_depth = depth; }
        /// Lent by the stims manager's shape pool; may be null.
        const PhysShape* getShape() const { return m_shape; }
        void setShape(const PhysShape* shape) { m_shape = shape; }
        ObjectRef getPhantomRef() const { return m_phantomRef; }
        void setPhantomRef(ObjectRef phantomRef) { m_phantomRef = phantomRef; }
        const Contacts& getContacts() const { return m_contacts; }
        void resetContacts() { m_contacts.clear(); }
        /// A contact beyond the 31st is dropped: the physics query never returns more.
        void addContact(const SCollidableContact& contact);
        bool getStopProcessing() const { return m_stopProcessing; }

        /// pos, prevPos, angle, depth after the Event part.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    protected:
        ObjectRef m_phantomRef;             // invalid by default
        const PhysShape* m_shape = nullptr; // not owned
        Vec2d m_pos;
        Vec2d m_prevPos;
        float m_angle = 0.0f;
        float m_depth = 0.0f;
        Contacts m_contacts; // with the actor receiving the stim
        bool m_stopProcessing = false;
    };
}
