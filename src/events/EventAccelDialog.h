#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Speeds a dialog up or restores its pace.
    class EventAccelDialog : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventAccelDialog, Event)

        EventAccelDialog() = default;

        bool getIsAccel() const { return m_isAccel; }
        void setIsAccel(bool isAccel) { m_isAccel = isAccel; }
        float getWordTime() const { return m_wordTime; }
        void setWordTime(float wordTime) { m_wordTime = wordTime; }
        float getEndTime() const { return m_endTime; }
        void setEndTime(float endTime) { m_endTime = endTime; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isAccel = false;
        float m_wordTime = 0.1f; // seconds
        float m_endTime = 2.0f;  // seconds
    };
}
