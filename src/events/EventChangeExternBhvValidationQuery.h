#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Asks whether the AI may leave an extern behaviour; unanswered, the change is validated.
    class EventChangeExternBhvValidationQuery : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventChangeExternBhvValidationQuery, Event)

        EventChangeExternBhvValidationQuery() = default;
        explicit EventChangeExternBhvValidationQuery(const StringID& wantedBehaviourName)
            : m_wantedBehaviourName(wantedBehaviourName)
        {
        }

        const StringID& getWantedBehaviourName() const { return m_wantedBehaviourName; }
        void setWantedBehaviourName(const StringID& wantedBehaviourName) { m_wantedBehaviourName = wantedBehaviourName; }
        bool isChangeValidated() const { return m_changeValidated; }
        void setChangeValidated(bool changeValidated) { m_changeValidated = changeValidated; }
        bool isBhvFinished() const { return m_bhvFinished; }
        void setBhvFinished(bool bhvFinished) { m_bhvFinished = bhvFinished; }
        bool isBhvStopped() const { return m_bhvStopped; }
        void setBhvStopped(bool bhvStopped) { m_bhvStopped = bhvStopped; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_wantedBehaviourName;
        bool m_changeValidated = true;
        bool m_bhvFinished = false;
        bool m_bhvStopped = false;
    };
}
