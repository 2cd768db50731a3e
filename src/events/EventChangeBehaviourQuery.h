#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    class AIBehavior;

    /// Asks the actor's AI to switch to wantedBehaviour, or when that is null to the behaviour named
    /// wantedBehaviourName; the AI answers in changeDone.
    class EventChangeBehaviourQuery : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventChangeBehaviourQuery, Event)

        EventChangeBehaviourQuery() = default;

        AIBehavior* getWantedBehaviour() const { return m_wantedBehaviour; }
        void setWantedBehaviour(AIBehavior* behaviour) { m_wantedBehaviour = behaviour; }
        const StringID& getWantedBehaviourName() const { return m_wantedBehaviourName; }
        void setWantedBehaviourName(const StringID& name) { m_wantedBehaviourName = name; }
        bool getForceRestart() const { return m_forceRestart; }
        void setForceRestart(bool forceRestart) { m_forceRestart = forceRestart; }
        bool isChangeDone() const { return m_changeDone; }
        void setChangeDone(bool changeDone) { m_changeDone = changeDone; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        AIBehavior* m_wantedBehaviour = nullptr; // not owned; null: look the behaviour up by name
        StringID m_wantedBehaviourName;          // invalid by default
        bool m_forceRestart = false;
        bool m_changeDone = false; // answer
    };
}
