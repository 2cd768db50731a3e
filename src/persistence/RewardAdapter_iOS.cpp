#include "persistence/RewardAdapter_iOS.h"

namespace TYG
{
    RewardAdapter_iOS::RewardAdapter_iOS() = default;
    RewardAdapter_iOS::~RewardAdapter_iOS() = default;
}
