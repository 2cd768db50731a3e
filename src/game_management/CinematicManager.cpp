#include "game_management/CinematicManager.h"

namespace TYG
{
    CinematicManager::CinematicManager() = default;
    CinematicManager::~CinematicManager() = default;
}
