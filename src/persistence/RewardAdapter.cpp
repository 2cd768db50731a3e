#include "persistence/RewardAdapter.h"

namespace TYG
{
    RewardAdapter::RewardAdapter() = default;
    RewardAdapter::~RewardAdapter() = default;

    void RewardAdapter::setEnabled(bool enabled)
    {
        m_enabled = enabled;
    }

    void RewardAdapter::update()
    {
    }

    void RewardAdapter::shutdown()
    {
    }
}
