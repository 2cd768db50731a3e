#pragma once

#include "core/string/String8.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A promotion prompt was shown. Only ever made through the factory; nothing reads its values.
    class EventPromotionPopUp : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPromotionPopUp, Event)

        EventPromotionPopUp() = default;
        /// Releases the text's storage.
        ~EventPromotionPopUp() override = default;
        EventPromotionPopUp(const EventPromotionPopUp&) = default;
        EventPromotionPopUp& operator=(const EventPromotionPopUp&) = default;

        uint32_t getPromotionValue() const { return m_promotionValue; }
        void setPromotionValue(uint32_t promotionValue) { m_promotionValue = promotionValue; }
        const String8& getPromotionText() const { return m_promotionText; }
        void setPromotionText(const String8& promotionText) { m_promotionText = promotionText; }

    private:
        uint32_t m_promotionValue = 0;
        String8 m_promotionText; // code only: the data holds just the Event part
    };
}
