#pragma once

#include <cstdint>

namespace TYG
{
    /// The platform's achievement service. Least form: it unlocks nothing and counts the calls
    /// it receives.
    class RewardAdapter
    {
    public:
        /// How often each operation ran. Counts, not a list: update runs every frame.
        struct CallCounts
        {
            uint32_t setEnabled = 0;
            uint32_t update = 0;
            uint32_t shutdown = 0;
        };

        RewardAdapter();
        virtual ~RewardAdapter();
        RewardAdapter(const RewardAdapter&) = delete;
        RewardAdapter& operator=(const RewardAdapter&) = delete;

        virtual void setEnabled(bool enabled);
        virtual void update();
        virtual void shutdown();

        bool isEnabled() const { return m_enabled; }
        const CallCounts& getCallCounts() const { return m_callCounts; }

    protected:
        CallCounts m_callCounts;
        bool m_enabled = false;
    };
}
