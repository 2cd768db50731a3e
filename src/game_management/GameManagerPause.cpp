#include "game_management/GameManager.h"

#include "application/Singletons.h"
#include "application/SystemAdapter.h"
#include "camera/CameraControllerManager.h"
#include "game_management/GameScreen.h"
#include "input/InputAdapter.h"
#include "input/ZInputManager.h"
#include "persistence/GameStatsManager.h"
#include "physics/PhysWorld.h"
#include "sound/Adapter_AudioMiddleware.h"
#include "sound/MetronomeManager.h"
#include "world/WorldManager.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kAnyController = 0xFFFFFFFFu;
        constexpr GamePauseLevel kSystemPauseLevel = static_cast<GamePauseLevel>(2);
        // The input and touch layer that gameplay listens on.
        constexpr uint32_t kPausedPlayerInput = 0;
        constexpr uint32_t kPausedTouchLayer = 1;

        Adapter_AudioMiddleware* audio()
        {
            return Singletons::get() != nullptr ? Singletons::get()->getAdapter_AudioMiddleware() : nullptr;
        }

        MetronomeManager* metronome()
        {
            return Singletons::get() != nullptr ? Singletons::get()->getMetronomeManager() : nullptr;
        }

        void pauseSound(GamePauseLevel level)
        {
            const uint32_t kind = GameManager::getSoundPauseLevelFromGamePauseLevel(level);
            if (kind != 0 && audio() != nullptr)
                audio()->pauseAudio(kind);
        }

        void resumeSound(GamePauseLevel level)
        {
            const uint32_t kind = GameManager::getSoundPauseLevelFromGamePauseLevel(level);
            if (kind != 0 && audio() != nullptr)
                audio()->resumeAudio(kind);
        }

        TouchSurfacesManager* touchSurfaces()
        {
            InputAdapter* input = Singletons::get() != nullptr ? Singletons::get()->getInputAdapter() : nullptr;
            return input != nullptr ? &input->getTouchSurfacesManager() : nullptr;
        }
    }

    uint32_t GameManager::getSoundPauseLevelFromGamePauseLevel(GamePauseLevel level)
    {
        switch (static_cast<uint32_t>(level))
        {
            case 1: return 2;
            case 2: return 4;
            case 4: return 8;
            case 5: return 64;
            default: return 0;
        }
    }

    uint32_t GameManager::getWorldUpdateLayerFromGamePauseLevel(GamePauseLevel level)
    {
        return static_cast<uint32_t>(level) - 1u;
    }

    GamePauseLevel GameManager::getCurrentPauseLevel() const
    {
        return m_pauseLevels.empty() ? GamePauseLevel_None : m_pauseLevels.top();
    }

    uint32_t GameManager::getPauseControllerId() const
    {
        return m_pauseControllers.empty() ? kAnyController : m_pauseControllers.top();
    }

    void GameManager::setPauseControllerToMainPlayer()
    {
        if (!m_pauseControllers.empty())
            m_pauseControllers.top() = static_cast<uint32_t>(getMainIndexPlayerControllerId());
    }

    void GameManager::clearPauseLevels()
    {
        m_pauseLevels.clear();
        m_pauseControllers.clear();
    }

    void GameManager::applyPauseLevel(GamePauseLevel level)
    {
        WorldManager* worlds = WorldManager::getptr();
        if (worlds != nullptr)
            worlds->getWorldUpdate().setAllLayersActive(true);
        if (level == GamePauseLevel_None)
        {
            resumeGame();
            return;
        }
        if (worlds != nullptr)
            worlds->getWorldUpdate().setLayersActive(getWorldUpdateLayerFromGamePauseLevel(level), false);
        pauseGame();
    }

    bool GameManager::pushPauseLevel(GamePauseLevel level, bool showMenu, uint32_t controllerId)
    {
        if (level == GamePauseLevel_None || (!m_pauseLevels.empty() && m_pauseLevels.top() >= level))
            return false;
        m_pauseLevels.push(level);
        m_pauseControllers.push(controllerId);
        applyPauseLevel(level);
        pauseSound(level);
        MetronomeManager* beats = metronome();
        if (level > 1 && beats != nullptr && !beats->isPaused(METRONOME_0))
            beats->pause(METRONOME_0);
        if (showMenu)
            showPauseMenu(true);
        return true;
    }

    bool GameManager::popPauseLevel(GamePauseLevel level, bool hideMenu, uint32_t controllerId)
    {
        if (m_pauseLevels.empty() || m_pauseLevels.top() != level)
            return false;
        const uint32_t owner = m_pauseControllers.top();
        if (controllerId != kAnyController && owner != kAnyController && controllerId != owner)
            return false;
        m_pauseLevels.pop();
        m_pauseControllers.pop();
        resumeSound(level);
        if (hideMenu || m_pauseLevels.empty())
            showPauseMenu(false);
        const GamePauseLevel top = getCurrentPauseLevel();
        applyPauseLevel(top);
        if (!m_pauseLevels.empty())
            pauseSound(top);
        MetronomeManager* beats = metronome();
        if (top <= 1 && beats != nullptr && beats->isPaused(METRONOME_0))
            beats->resume(METRONOME_0);
        return true;
    }

    void GameManager::pauseGame()
    {
        if (m_inPause)
            return;
        m_inPause = true;
        Singletons* singletons = Singletons::get();
        if (PhysWorld* physics = singletons != nullptr ? singletons->getPhysWorld() : nullptr)
            physics->pause(true);
        if (GameStatsManager* stats = GameStatsManager::getptr())
            stats->stopTimers();
        // No ghost manager exists in this game: nothing records or replays ghosts.
        if (ZInputManager* input = singletons != nullptr ? singletons->getZInputManager() : nullptr)
            input->pauseInput(kPausedPlayerInput);
        if (TouchSurfacesManager* touches = touchSurfaces())
            touches->pauseListenerLayer(kPausedTouchLayer);
        CameraControllerManager::pauseManagers(kCameraManagersMask);
    }

    void GameManager::resumeGame()
    {
        if (!m_inPause)
            return;
        m_inPause = false;
        Singletons* singletons = Singletons::get();
        if (PhysWorld* physics = singletons != nullptr ? singletons->getPhysWorld() : nullptr)
            physics->pause(false);
        if (GameStatsManager* stats = GameStatsManager::getptr())
            stats->restartTimers();
        if (ZInputManager* input = singletons != nullptr ? singletons->getZInputManager() : nullptr)
            input->resumeInput(kPausedPlayerInput);
        if (TouchSurfacesManager* touches = touchSurfaces())
            touches->resumeListenerLayer(kPausedTouchLayer);
        CameraControllerManager::resumeManagers(kCameraManagersMask);
    }

    void GameManager::updatePause()
    {
        const bool screenCanPause = m_currentGameScreen != nullptr && m_currentGameScreen->canPause();
        const bool systemTop = getCurrentPauseLevel() == kSystemPauseLevel;
        if (!screenCanPause)
        {
            if (systemTop)
                popPauseLevel(kSystemPauseLevel, true, kAnyController);
            return;
        }
        const bool menuAllowed = canShowPauseMenu();
        SystemAdapter* system = SystemAdapter::getptr();
        const bool systemPause = system != nullptr && system->isSystemPauseRequested();
        if (systemPause)
        {
            if (!m_inPause)
            {
                pushPauseLevel(kSystemPauseLevel, menuAllowed, kAnyController);
                return;
            }
            if (!systemTop)
                return;
            const bool menuShown = isPauseMenuShown();
            if (menuAllowed && !menuShown)
                showPauseMenu(true);
            else if (!menuAllowed && menuShown)
                showPauseMenu(false);
            return;
        }
        if (!systemTop)
            return;
        if (!menuAllowed)
            popPauseLevel(kSystemPauseLevel, true, kAnyController);
        else if (!isPauseMenuShown())
            showPauseMenu(true);
    }
}
