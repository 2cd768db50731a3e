#pragma once

#include "core/containers/BaseSacVector.h"

namespace TYG
{
    /// The platform's achievement service. Least form: it unlocks nothing.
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

    protected:
        bool m_enabled = false;
    };
}
