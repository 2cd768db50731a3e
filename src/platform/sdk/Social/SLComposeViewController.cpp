#include "platform/sdk/Social/SLComposeViewController.h"

#include <set>

namespace TYG::Sdk
{
    namespace
    {
        struct State
        {
            std::set<std::string> unavailable;
            std::vector<SLComposeViewController::Presented> presented;
            std::vector<std::function<void(int64_t)>> pending; // unfinished completions, oldest first
        };

        State& state()
        {
            static State s;
            return s;
        }
    }

    bool SLComposeViewController::isAvailableForServiceType(const std::string& service)
    {
        return state().unavailable.count(service) == 0;
    }

    void SLComposeViewController::setAvailable(const std::string& service, bool available)
    {
        if (available)
            state().unavailable.erase(service);
        else
            state().unavailable.insert(service);
    }

    void SLComposeViewController::present(const SLComposeViewController& composer, bool)
    {
        state().presented.push_back(Presented{composer.m_service, composer.m_text, composer.m_urls, composer.m_images});
        state().pending.push_back(composer.m_handler);
    }

    std::vector<SLComposeViewController::Presented> SLComposeViewController::presented() { return state().presented; }

    bool SLComposeViewController::finish(int64_t result)
    {
        if (state().pending.empty())
            return false;
        std::function<void(int64_t)> handler = std::move(state().pending.back());
        state().pending.pop_back();
        if (handler)
            handler(result);
        return true;
    }

    void SLComposeViewController::reset()
    {
        state() = State{};
    }
}
