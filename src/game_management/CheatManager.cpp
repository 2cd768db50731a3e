#include "game_management/CheatManager.h"

#include "application/Singletons.h"

namespace TYG
{
    CheatManager::CheatManager() = default;
    CheatManager::~CheatManager() = default;

    void CheatManager::readOptions(const CommandArgs&)
    {
        const Singletons* singletons = Singletons::get();
        m_enabled = singletons != nullptr && singletons->getConfig().m_cheatsEnabled;
    }

    void CheatManager::update(float) {}
}
