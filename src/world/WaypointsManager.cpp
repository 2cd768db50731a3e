#include "world/WaypointsManager.h"

namespace TYG
{
    WaypointsManager::WaypointsManager() = default;
    WaypointsManager::~WaypointsManager() = default;
}
