#pragma once

namespace TYG
{
    class SystemAdapter;

    /// The bridge between the rating prompt and the engine: outcomes become one broadcast
    /// EventAppRatingCallbacks each (no sender); requests go to the store or the prompt.
    class AppRating
    {
    public:
        /// The adapter argument is not used.
        static void onRatingPromptShown(SystemAdapter* adapter);
        static void onRatingAccepted(SystemAdapter* adapter);
        static void onRatingDeclined(SystemAdapter* adapter);
        static void onRatingRemindLater(SystemAdapter* adapter);
    };

    /// The store's review request where the system offers it, else one significant event for
    /// the rating prompt that asks it not to defer.
    void requestAppRating();
    /// Whether the rating prompt's criteria for prompting are met now.
    bool shouldPromptForAppRating();
    /// The rating prompt stops prompting for good.
    void stopAppRatingPrompt();
}
