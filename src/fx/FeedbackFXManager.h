#pragma once

namespace TYG
{
    /// Plays the feedback effects that gameplay asks for by name. Least form: no effect table.
    class FeedbackFXManager
    {
    public:
        FeedbackFXManager();
        ~FeedbackFXManager();
        FeedbackFXManager(const FeedbackFXManager&) = delete;
        FeedbackFXManager& operator=(const FeedbackFXManager&) = delete;

        void init();
    };
}
