#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// The player shared something. Only ever made through the factory; nothing reads its values.
    class EventShare : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventShare, Event)

        EventShare() = default;

        uint32_t getShareWord0() const { return m_shareWord0; }
        uint32_t getShareWord1() const { return m_shareWord1; }
        uint32_t getShareWord2() const { return m_shareWord2; }
        uint32_t getShareWord3() const { return m_shareWord3; }
        int32_t getShareIndex() const { return m_shareIndex; }

    private:
        uint32_t m_shareWord0 = 0;
        uint32_t m_shareWord1 = 0;
        uint32_t m_shareWord2 = 0;
        uint32_t m_shareWord3 = 0;
        int32_t m_shareIndex = -1; // -1: none
    };
}
