#include "adapters/iOS/AppRating.h"

#include "application/Singletons.h"
#include "events/EventAppRatingCallbacks.h"
#include "events/EventManager.h"
#include "platform/sdk/RatingPrompt/RatingPrompt.h"
#include "platform/sdk/StoreKit/SKStoreReviewController.h"

namespace TYG
{
    namespace
    {
        void broadcastOutcome(EventAppRatingCallbacks::eEventType outcome)
        {
            Singletons* singletons = Singletons::get();
            EventManager* events = singletons != nullptr ? singletons->getEventManager() : nullptr;
            if (events == nullptr)
                return;
            EventAppRatingCallbacks event;
            event.setEvent(outcome);
            events->broadcastEvent(&event);
        }
    }

    void AppRating::onRatingPromptShown(SystemAdapter*) { broadcastOutcome(EventAppRatingCallbacks::PromptShown); }

    void AppRating::onRatingAccepted(SystemAdapter*) { broadcastOutcome(EventAppRatingCallbacks::UserRated); }

    void AppRating::onRatingDeclined(SystemAdapter*) { broadcastOutcome(EventAppRatingCallbacks::UserDeclined); }

    void AppRating::onRatingRemindLater(SystemAdapter*) { broadcastOutcome(EventAppRatingCallbacks::RemindLater); }

    void requestAppRating()
    {
        if (Sdk::SKStoreReviewController::isAvailable())
            Sdk::SKStoreReviewController::requestReview();
        else
            Sdk::RatingPrompt::shared().userDidSignificantEvent(true);
    }

    bool shouldPromptForAppRating() { return Sdk::RatingPrompt::shared().shouldPrompt(); }

    void stopAppRatingPrompt() { Sdk::RatingPrompt::shared().stopPrompting(); }
}
