#include "persistence/RewardAdapter.h"

namespace TYG
{
    RewardAdapter::RewardAdapter() = default;
    RewardAdapter::~RewardAdapter() = default;

    void RewardAdapter::setEnabled(bool enabled)
    {
        m_calls.push_back("setEnabled");
        m_enabled = enabled;
    }

    void RewardAdapter::update()
    {
        m_calls.push_back("update");
    }

    void RewardAdapter::shutdown()
    {
        m_calls.push_back("shutdown");
    }
}
