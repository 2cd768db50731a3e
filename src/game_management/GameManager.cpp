#include "game_management/GameManager.h"

namespace TYG
{
    GameManager* GameManager::s_instance = nullptr;

    GameManager::GameManager()
    {
        if (s_instance == nullptr)
            s_instance = this;
    }

    GameManager::~GameManager()
    {
        if (s_instance == this)
            s_instance = nullptr;
    }
}
