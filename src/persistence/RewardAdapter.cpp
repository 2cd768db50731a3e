#include "persistence/RewardAdapter.h"

namespace TYG
{
    RewardAdapter::RewardAdapter() = default;
    RewardAdapter::~RewardAdapter() = default;

    void RewardAdapter::setEnabled(bool enabled)
    {
        ++m_callCounts.setEnabled;
        m_enabled = enabled;
    }

    void RewardAdapter::update()
    {
        ++m_callCounts.update;
    }

    void RewardAdapter::shutdown()
    {
        ++m_callCounts.shutdown;
    }
}
