#pragma once

#include "core/containers/BaseSacVector.h"

namespace TYG
{
    /// The platform's achievement service. Least form: it unlocks nothing and records the calls
    /// it receives, in order.
    class RewardAdapter
    {
    public:
        RewardAdapter();
        virtual ~RewardAdapter();
        RewardAdapter(const RewardAdapter&) = delete;
        RewardAdapter& operator=(const RewardAdapter&) = delete;

        virtual void setEnabled(bool enabled);
        virtual void update();
        virtual void shutdown();

        bool isEnabled() const { return m_enabled; }
        /// The names of the calls received, oldest first.
        const vector<const char*>& getCalls() const { return m_calls; }

    protected:
        vector<const char*> m_calls;
        bool m_enabled = false;
    };
}
