#pragma once

#include <cstdint>
#include <string>

namespace TYG::Sdk
{
    /// Told of the prompt's outcomes.
    class RatingPromptDelegate
    {
    public:
        virtual ~RatingPromptDelegate() = default;
        virtual void ratingPromptDidShow() = 0;
        virtual void ratingPromptUserDidRate() = 0;
        virtual void ratingPromptUserDeclined() = 0;
        virtual void ratingPromptUserRemindLater() = 0;
    };

    /// Stand-in for the outside rating-prompt package: one shared instance that records what it
    /// is told and answers whether to prompt as a test says. It never shows a prompt.
    class RatingPrompt
    {
    public:
        static RatingPrompt& shared();

        void configure(const std::string& bundleIdentifier);
        /// canPromptNow false asks the package to defer its prompt.
        void userDidSignificantEvent(bool canPromptNow);
        bool shouldPrompt() const;
        /// Stops prompting for good.
        void stopPrompting();

        const std::string& bundleIdentifier() const { return m_bundleIdentifier; }
        uint32_t significantEvents() const { return m_significantEvents; }
        /// Significant events that asked not to defer.
        uint32_t immediateEvents() const { return m_immediateEvents; }
        bool isStopped() const { return m_stopped; }
        void setCriteriaMet(bool met) { m_criteriaMet = met; }
        void reset();

        /// Not owned; null for none.
        void setDelegate(RatingPromptDelegate* delegate) { m_delegate = delegate; }
        RatingPromptDelegate* getDelegate() const { return m_delegate; }
        enum class Outcome
        {
            Shown,
            Rated,
            Declined,
            RemindLater,
        };
        /// Tests: the user's answer to a prompt, told to the delegate.
        void simulateOutcome(Outcome outcome);

    private:
        std::string m_bundleIdentifier;
        uint32_t m_significantEvents = 0;
        uint32_t m_immediateEvents = 0;
        bool m_stopped = false;
        bool m_criteriaMet = false;
        RatingPromptDelegate* m_delegate = nullptr;
    };
}
