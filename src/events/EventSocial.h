#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A social action of the player. Nothing in the engine sends it or reads its values; they
    /// travel whole with copies of the event.
    class EventSocial : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSocial, Event)

        EventSocial() = default;

        uint32_t getSocialWord0() const { return m_socialWord0; }
        uint32_t getSocialWord1() const { return m_socialWord1; }
        uint32_t getSocialWord2() const { return m_socialWord2; }
        int32_t getSocialIndex0() const { return m_socialIndex0; }
        int32_t getSocialIndex1() const { return m_socialIndex1; }

    private:
        uint32_t m_socialWord0 = 0;
        uint32_t m_socialWord1 = 0;
        uint32_t m_socialWord2 = 0;
        int32_t m_socialIndex0 = -1; // -1: none
        int32_t m_socialIndex1 = -1; // -1: none
    };
}
