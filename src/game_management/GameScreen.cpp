#include "game_management/GameScreen.h"

#include "game_management/GSInitializationParameters.h"
#include "game_management/SceneConfig.h"
#include "world/World.h"

namespace TYG
{
    GameScreen::~GameScreen()
    {
        delete m_initParams;
        m_initParams = nullptr;
        delete m_sceneConfig;
        m_sceneConfig = nullptr;
    }

    void GameScreen::update(float) {}
    void GameScreen::init() {}
    void GameScreen::close() {}

    bool GameScreen::canShowSystemMessages()
    {
        return false;
    }

    bool GameScreen::canShowPauseMenu()
    {
        return false;
    }

    bool GameScreen::canPause()
    {
        return true;
    }

    void GameScreen::showPauseMenu(bool) {}

    bool GameScreen::isPauseMenuShown()
    {
        return false;
    }

    bool GameScreen::isTutorialDisplayed()
    {
        return false;
    }

    void GameScreen::showTutorialDisplay() {}
    void GameScreen::hideTutorialDisplay() {}
    void GameScreen::onCheckpointLoaded() {}
    void GameScreen::onMapRestart() {}
    void GameScreen::onCheckpointRestarted() {}

    World* GameScreen::getWorld()
    {
        return nullptr;
    }

    void GameScreen::setWorld(World*) {}

    World* GameScreen::setWorldActive(bool active)
    {
        World* world = getWorld();
        if (world != nullptr)
            world->setActive(active);
        return world;
    }

    World* GameScreen::setWorldAllowUpdate(bool allow)
    {
        World* world = getWorld();
        if (world != nullptr)
            world->setAllowUpdate(allow);
        return world;
    }

    bool GameScreen::onControllerRequest(uint32_t, bool, bool)
    {
        return false;
    }

    void GameScreen::setSceneConfig(SceneConfig* config)
    {
        if (config != m_sceneConfig)
            delete m_sceneConfig;
        m_sceneConfig = config;
    }
}
