#pragma once

#include "events/EventBase.h"

#include <cstdint>

namespace TYG
{
    /// A play session starts, pauses, resumes or ends. Each init operation raises its own flag
    /// and leaves the others as they are.
    class EventPlayerSession : public EventBase
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPlayerSession, EventBase)

        EventPlayerSession() = default;

        void initStart(uint32_t index, uint32_t mode)
        {
            m_isStart = true;
            initBase(index, mode);
        }
        /// Index and mode stay as they are.
        void initPause() { m_isPause = true; }
        void initResume(uint32_t index, uint32_t mode)
        {
            m_isResume = true;
            initBase(index, mode);
        }
        void initEnd(uint32_t index, uint32_t mode, uint32_t endCode)
        {
            m_isEnd = true;
            initBase(index, mode);
            m_endCode = endCode;
        }

        bool isStart() const { return m_isStart; }
        bool isPause() const { return m_isPause; }
        bool isResume() const { return m_isResume; }
        bool isEnd() const { return m_isEnd; }
        uint32_t getEndCode() const { return m_endCode; }

    private:
        // Code only: the data holds just the Event part.
        bool m_isStart = false;
        bool m_isPause = false;
        bool m_isResume = false;
        bool m_isEnd = false;
        uint32_t m_endCode = 0;
    };
}
