#pragma once

#include "events/Event.h"

#include <cstdint>

namespace online
{
    /// The player's answer to a rating prompt; 0 is never sent.
    enum RatingPopupOutcome : int32_t
    {
        RatingPopupOutcome_None = 0,
        RatingPopupOutcome_ReviewRequested = 1,     // the first question confirmed
        RatingPopupOutcome_OtherAnswer = 2,         // the second question, neither button
        RatingPopupOutcome_NeverAskAgain = 3,       // the second question declined
        RatingPopupOutcome_FeedbackOpened = 4,      // the second question confirmed
        RatingPopupOutcome_PlatformRated = 5,       // the platform's rating package: went to rate
        RatingPopupOutcome_PlatformDeclined = 6,    // the platform's rating package: declined
        RatingPopupOutcome_PlatformRemindLater = 7, // the platform's rating package: remind later
    };
}

namespace TYG
{
    /// Reports the answer given to the rating prompt.
    class EventRatingPopUp : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventRatingPopUp, Event)

        EventRatingPopUp() = default;

        online::RatingPopupOutcome getRatingOutcome() const { return m_ratingOutcome; }
        void setRatingOutcome(online::RatingPopupOutcome ratingOutcome) { m_ratingOutcome = ratingOutcome; }

    private:
        online::RatingPopupOutcome m_ratingOutcome = online::RatingPopupOutcome_None; // code only
    };
}
