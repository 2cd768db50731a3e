#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Selects substitution template templateToSet (hasToSet), or drops the substitution.
    class EventChangeSubstitutionTemplateAnim : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventChangeSubstitutionTemplateAnim, Event)

        EventChangeSubstitutionTemplateAnim() = default;

        bool getHasToSet() const { return m_hasToSet; }
        uint32_t getTemplateToSet() const { return m_templateToSet; }

        /// The template number is in the data only when hasToSet is.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_hasToSet = false;
        uint32_t m_templateToSet = 0xFFFFFFFFu;
    };
}
