#include "platform/sdk/RatingPrompt/RatingPrompt.h"

namespace TYG::Sdk
{
    RatingPrompt& RatingPrompt::shared()
    {
        static RatingPrompt s_instance;
        return s_instance;
    }

    void RatingPrompt::configure(const std::string& bundleIdentifier) { m_bundleIdentifier = bundleIdentifier; }

    void RatingPrompt::userDidSignificantEvent(bool canPromptNow)
    {
        ++m_significantEvents;
        if (canPromptNow)
            ++m_immediateEvents;
    }

    bool RatingPrompt::shouldPrompt() const { return m_criteriaMet && !m_stopped; }

    void RatingPrompt::stopPrompting() { m_stopped = true; }

    void RatingPrompt::reset() { *this = RatingPrompt(); }

    void RatingPrompt::simulateOutcome(Outcome outcome)
    {
        if (m_delegate == nullptr)
            return;
        switch (outcome)
        {
        case Outcome::Shown: m_delegate->ratingPromptDidShow(); break;
        case Outcome::Rated: m_delegate->ratingPromptUserDidRate(); break;
        case Outcome::Declined: m_delegate->ratingPromptUserDeclined(); break;
        case Outcome::RemindLater: m_delegate->ratingPromptUserRemindLater(); break;
        }
    }
}
