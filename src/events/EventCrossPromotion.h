#pragma once

#include "core/string/String8.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// What the player did with the cross-promotion tool's news; the game's tracking reports it.
    class EventCrossPromotion : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCrossPromotion, Event)

        EventCrossPromotion() = default;

        /// 1 the news page, 2 urgent news or an information badge; 0 until set.
        uint32_t getCrossPromotionPrepath() const { return m_prepath; }
        void setCrossPromotionPrepath(unsigned int prepath) { m_prepath = prepath; }
        /// 1 closed without following a link, 2 followed a link; 0 until set.
        uint32_t getCrossPromotionUser_Action() const { return m_userAction; }
        void setCrossPromotionUser_Action(unsigned int userAction) { m_userAction = userAction; }
        /// The link followed; empty otherwise.
        const String8& getCrossPromoURL() const { return m_url; }
        void setCrossPromoURL(const String8& url) { m_url = url; }

    private:
        // Code only: the data holds just the Event part.
        uint32_t m_prepath = 0;
        uint32_t m_userAction = 0;
        String8 m_url;
    };
}
