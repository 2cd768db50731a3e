#pragma once

#include "persistence/RewardAdapter.h"

namespace TYG
{
    /// The achievement service of iOS (Game Center). Least form: the base's behaviour.
    class RewardAdapter_iOS : public RewardAdapter
    {
    public:
        RewardAdapter_iOS();
        ~RewardAdapter_iOS() override;
    };
}
