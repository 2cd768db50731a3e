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
}
