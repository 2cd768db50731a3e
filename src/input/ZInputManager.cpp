#include "input/ZInputManager.h"

namespace TYG
{
    ZInputManager::ZInputManager() = default;
    ZInputManager::~ZInputManager() = default;

    void ZInputManager::init() {}
    void ZInputManager::update() {}

    void ZInputManager::pauseInput(uint32_t player)
    {
        if (player < kMaxPlayers)
            ++m_pauseCounts[player];
    }

    void ZInputManager::resumeInput(uint32_t player)
    {
        if (player < kMaxPlayers && m_pauseCounts[player] > 0)
            --m_pauseCounts[player];
    }
}
