#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Asks whether the current line may end; canFinish stays true when nobody answers.
    class EventInstructionDialogIsFinish : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventInstructionDialogIsFinish, Event)

        EventInstructionDialogIsFinish() = default;

        bool getForceFinish() const { return m_forceFinish; }
        void setForceFinish(bool forceFinish) { m_forceFinish = forceFinish; }
        bool getCanFinish() const { return m_canFinish; }
        void setCanFinish(bool canFinish) { m_canFinish = canFinish; }
        float getCurrTime() const { return m_currTime; }
        void setCurrTime(float currTime) { m_currTime = currTime; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_forceFinish = false;
        bool m_canFinish = true;
        float m_currTime = 0.0f; // seconds the line has been shown
    };
}
