#include "game/flow/Q4Q_GS_Loading.h"

#include "game/flow/Q4Q_GSInitializationParameters.h"
#include "game/flow/Q4Q_GSLoading_InitializationParameters.h"
#include "game/flow/Q4Q_GameManager.h"

namespace TYG
{
    const Q4Q_GSLoading_InitializationParameters* Q4Q_GS_Loading::getLoadingParams() const
    {
        const GSInitializationParameters* params = getInitParams();
        return params != nullptr ? params->DynamicCast<Q4Q_GSLoading_InitializationParameters>(
                                       Q4Q_GSLoading_InitializationParameters::GetClassCRCStatic())
                                 : nullptr;
    }

    void Q4Q_GS_Loading::start()
    {
        m_state = LoadingState_WaitWorld;
        setReadyToActivate(false);
    }

    void Q4Q_GS_Loading::update(float)
    {
        switch (m_state)
        {
        case LoadingState_WaitWorld:
            // No loading world of the map and no sound bank to wait for yet: ready at once.
            onReadyToActivate();
            break;
        case LoadingState_WaitActivation:
            if (consumeActivation())
                onLoadingActivated();
            break;
        case LoadingState_Loading:
            updateLoading();
            break;
        default:
            break;
        }
    }

    void Q4Q_GS_Loading::onReadyToActivate()
    {
        m_state = LoadingState_WaitActivation;
        setReadyToActivate(true);
    }

    void Q4Q_GS_Loading::onActivate()
    {
        Q4Q_GameScreen::onActivate();
        if (GameManager* manager = GameManager::get())
            manager->setLoadingVisible(true);
    }

    void Q4Q_GS_Loading::onLoadingActivated()
    {
        m_state = LoadingState_Loading;
        if (GameManager* manager = GameManager::get())
            manager->setCurrentGameScreen(this);
        createNextScreen();
    }

    void Q4Q_GS_Loading::createNextScreen()
    {
        Q4Q_GameManager* manager = Q4Q_GameManager::get();
        m_nextScreen = manager != nullptr ? manager->createGameplayScreen() : nullptr;
        if (m_nextScreen == nullptr)
            return;
        Q4Q_GSInitializationParameters params;
        if (const Q4Q_GSLoading_InitializationParameters* loading = getLoadingParams())
            params.mapPath = loading->loadingMapPath;
        m_nextScreen->setInitParams(params.clone());
        m_nextScreen->start();
    }

    void Q4Q_GS_Loading::updateLoading()
    {
        const GameManager* manager = GameManager::get();
        // A missing next screen keeps the loading screen up rather than leaving to nothing.
        const bool canFinish = (manager == nullptr || !manager->isInPause()) && m_nextScreen != nullptr &&
                               m_nextScreen->getReadyToActivate();
        if (canFinish)
            onDeactivate();
    }

    void Q4Q_GS_Loading::onDeactivate()
    {
        Q4Q_GameScreen::onDeactivate();
        GameManager* manager = GameManager::get();
        if (manager != nullptr && manager->getCurrentGameScreenInstance() == this)
            manager->clearCurrentGameScreen();
        setReadyToDestroy(true);
        if (manager != nullptr)
            manager->setLoadingVisible(false);
        releaseBaseWorld();
        m_state = LoadingState_Done;
        if (m_nextScreen != nullptr)
            m_nextScreen->onActivate();
    }
}
