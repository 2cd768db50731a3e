#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Asks one component whether it is in testState; an answering component sets testValid.
    class EventCustomStateCheck : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCustomStateCheck, Event)

        EventCustomStateCheck() = default;

        uint32_t getTestState() const { return m_testState; }
        void setTestState(uint32_t testState) { m_testState = testState; }
        bool isTestValid() const { return m_testValid; }
        void setTestValid(bool testValid) { m_testValid = testValid; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        uint32_t m_testState = 0xFFFFFFFFu;
        bool m_testValid = false;
    };
}
