#include "input/PadRumbleManager.h"

namespace TYG
{
    PadRumbleManager::PadRumbleManager() = default;
    PadRumbleManager::~PadRumbleManager() = default;
}
