#include "game/flow/Q4Q_GameScreen.h"

#include "application/Singletons.h"
#include "files/path/Path.h"
#include "game/flow/Q4Q_GSInitializationParameters.h"
#include "game_management/GameManager.h"
#include "world/World.h"
#include "world/WorldManager.h"

namespace TYG
{
    Q4Q_GameScreen::~Q4Q_GameScreen()
    {
        releaseBaseWorld();
        // The manager keeps a plain pointer to its current screen.
        GameManager* manager = GameManager::get();
        if (manager != nullptr && manager->getCurrentGameScreenInstance() == this)
            manager->clearCurrentGameScreen();
    }

    void Q4Q_GameScreen::update(float) {}

    void Q4Q_GameScreen::start() {}

    void Q4Q_GameScreen::onActivate()
    {
        m_activated = true;
        m_readyToActivate = false;
    }

    void Q4Q_GameScreen::onDeactivate() {}

    void Q4Q_GameScreen::startPrefetch() {}

    void Q4Q_GameScreen::onReadyToActivate() {}

    bool Q4Q_GameScreen::consumeActivation()
    {
        const bool activated = m_activated;
        m_activated = false;
        return activated;
    }

    void Q4Q_GameScreen::getInitMapPath(Path& out) const
    {
        const GSInitializationParameters* params = getInitParams();
        const auto* mine = params != nullptr ? params->DynamicCast<Q4Q_GSInitializationParameters>(
                                                   Q4Q_GSInitializationParameters::GetClassCRCStatic())
                                             : nullptr;
        out = mine != nullptr ? mine->mapPath : Path();
    }

    void Q4Q_GameScreen::releaseBaseWorld()
    {
        if (m_baseWorld == nullptr)
            return;
        World* world = m_baseWorld;
        m_baseWorld = nullptr;
        world->setActive(false);
        Singletons* singletons = Singletons::get();
        WorldManager* worlds = singletons != nullptr ? singletons->getWorldManager() : nullptr;
        if (worlds == nullptr)
            worlds = WorldManager::getptr();
        if (worlds != nullptr)
            worlds->deleteWorld(world);
    }
}
