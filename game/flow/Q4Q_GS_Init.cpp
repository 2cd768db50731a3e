#include "game/flow/Q4Q_GS_Init.h"

#include "game/flow/Q4Q_GameManager.h"

namespace TYG
{
    Q4Q_GS_Init::Q4Q_GS_Init()
    {
        setReadyToActivate(true);
        if (GameManager* manager = GameManager::get())
            manager->setCurrentGameScreen(this);
    }

    void Q4Q_GS_Init::update(float)
    {
        if (m_state == InitState_Start)
            updateStart();
        else if (m_state == InitState_HandOver)
            updateHandOver();
    }

    void Q4Q_GS_Init::updateStart()
    {
        Q4Q_GameManager* manager = Q4Q_GameManager::get();
        if (manager == nullptr || !manager->getLoadMapRequested())
        {
            // The main menu is not built yet: without a requested map the game stays here.
            return;
        }
        m_nextScreen = manager->createLoadingScreen(manager->getNextMapToLoad(), false);
        // Without a loading screen the request stays, and nothing hangs on a missing screen.
        if (m_nextScreen == nullptr)
            return;
        m_nextScreen->start();
        manager->clearNextMapToLoad();
        m_state = InitState_HandOver;
    }

    void Q4Q_GS_Init::updateHandOver()
    {
        if (!m_nextScreen->getReadyToActivate())
            return;
        Q4Q_GameScreen* next = m_nextScreen;
        onDeactivate();
        next->onActivate();
    }

    void Q4Q_GS_Init::onDeactivate()
    {
        Q4Q_GameScreen::onDeactivate();
        releaseBaseWorld();
        GameManager* manager = GameManager::get();
        if (manager != nullptr && manager->getCurrentGameScreenInstance() == this)
            manager->clearCurrentGameScreen();
        setReadyToDestroy(true);
    }
}
