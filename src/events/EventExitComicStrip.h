#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Broadcast when the player leaves the comic strip.
    class EventExitComicStrip : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventExitComicStrip, Event)

        EventExitComicStrip() = default;

        void setPageNum(unsigned int pageNum) { m_pageNum = pageNum; }
        void setEndReason(unsigned int endReason) { m_endReason = endReason; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        uint32_t m_pageNum = 0; // the last page the comic strip reported
        uint32_t m_endReason = 0; // 1: back to the main menu; 0: closed from the pause menu
    };
}
