#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/string/StringID.h"
#include "game_management/GameModeController.h"

#include <cstdint>

namespace TYG
{
    class GameScreen;
    class Player;
    class PlayerIDInfo;
    class SceneConfig;
    class World;

    /// The game manager. Least form: the instance, the checkpoint-saved flag that the last
    /// checkpoint-save job raises, and the frame's operations, which do nothing here.
    class GameManager
    {
    public:
        /// Becomes the instance when there is none yet.
        GameManager();
        /// Clears the instance when it is this manager.
        virtual ~GameManager();
        GameManager(const GameManager&) = delete;
        GameManager& operator=(const GameManager&) = delete;

        /// The instance, or null while none exists.
        static GameManager* get() { return s_instance; }

        /// Multiplies the game step; 1 while nothing slows or speeds the game.
        virtual float getTimeFactor();
        virtual void update(float step);
        /// Per-frame work after the draw.
        virtual void postFrame();
        /// Collects the active players' actors into the player scene's draw list.
        virtual void prepareDraw();
        /// Once at start-up, after the save-game adapter is ready.
        virtual void onSaveSystemReady();

        /// Raised once every pickable of a checkpoint save has stored its state.
        bool isCheckpointSaved() const { return m_checkpointSaved; }
        void setCheckpointSaved(bool saved) { m_checkpointSaved = saved; }

        /// Whether pauseGame is in effect. Least form: only the flag.
        bool isInPause() const { return m_inPause; }
        void pauseGame() { m_inPause = true; }
        void resumeGame() { m_inPause = false; }

        /// The world that holds the players' actors; null while none exists. Made through the
        /// world manager; the manager deletes it in destroyPlayerWorld.
        World* getPlayerWorld() const { return m_playerWorld; }
        void setPlayerWorld(World* world) { m_playerWorld = world; }
        /// Deletes the player world through the world manager, when there is one, and forgets it.
        void destroyPlayerWorld();

        /// The player seats, owned. Least form: filled by the caller, destroyed with the manager.
        vector<Player*>& getPlayerList() { return m_players; }
        /// Null when i is not a seat.
        Player* getPlayer(uint32_t i) const { return i < m_players.size() ? m_players[i] : nullptr; }
        /// Least form: the configuration's defaults, 5 local and 10 online seats.
        uint32_t getMaxPlayers() const { return 10; }
        /// Least form: no identities yet.
        PlayerIDInfo* getPlayerIDInfo(uint32_t playerIndex) const;

        // Game modes and screens
        /// Stores a controller of class T for mode at that slot of the table, destroying one held
        /// there; the game sizes the table first.
        template <class T>
        void registerGameModeController(uint32_t mode)
        {
            if (mode >= m_gameModeControllers.size())
                return;
            delete m_gameModeControllers[mode];
            m_gameModeControllers[mode] = GameModeController::CreateController<T>(mode);
        }
        /// Index = mode number; null slots until controllers are registered.
        SafeArray<GameModeController*>& getGameModeControllers() { return m_gameModeControllers; }
        uint32_t getNbGameModeControllers() const { return m_gameModeControllers.size(); }
        /// Null past the table or for an empty slot.
        GameModeController* getGameModeController(uint32_t mode) const
        {
            return mode < m_gameModeControllers.size() ? m_gameModeControllers[mode] : nullptr;
        }
        /// Moves the player into mode once the mode's controller has its actor (it waits in that
        /// controller's queue meanwhile); -1 takes it out of every mode. Every other controller
        /// forgets the player's pending request.
        void changePlayerMode(Player* player, int32_t mode, bool sendEvent);
        /// False as soon as an active player concerned by the mode's controller is in another mode.
        bool isModeShared(uint32_t mode) const;
        /// Every player spawns its identity's dynamically loaded actors of mode for screen.
        void spawnDynamicActorsForMode(int32_t mode, StringID screen);
        /// Every player, in seat order, enters mode for screen.
        void setAllPlayersMode(StringID screen, int32_t mode);
        /// Hands the configuration's game-mode parameters to their controllers for screen, then
        /// tells every controller the screen is ready. Nothing without a player world.
        virtual void applySceneConfig(SceneConfig* config, StringID screen);
        /// Every controller drops the parameters it holds for screen, then is told.
        virtual void onGameScreenLeft(StringID screen);

        /// Not owned: the game's flow owns its screens. The screen's class id becomes the
        /// current game-screen id.
        void setCurrentGameScreen(GameScreen* screen);
        void clearCurrentGameScreen();
        /// The StringID of the current screen's class id; invalid without a screen.
        const StringID& getCurrentGameScreen() const { return m_currentGameScreenId; }
        GameScreen* getCurrentGameScreenInstance() const { return m_currentGameScreen; }
        virtual bool hasCurrentGameScreen() const { return m_currentGameScreen != nullptr; }
        virtual void updateCurrentGameScreen(float dt);
        // Forwarded to the current screen; false or nothing without one.
        virtual bool canShowPauseMenu();
        virtual void showPauseMenu(bool show);
        virtual bool isPauseMenuShown();
        virtual void onCheckpointRestarted();
        bool isTutorialDisplayed();
        void showTutorialDisplay();
        void hideTutorialDisplay();
        bool canShowSystemMessages();

    private:
        static GameManager* s_instance; // main thread only
        bool m_checkpointSaved = false;
        bool m_inPause = false;
        World* m_playerWorld = nullptr;
        vector<Player*> m_players; // owned

        // Game modes and screens
        void destroyGameModeControllers();

        SafeArray<GameModeController*> m_gameModeControllers; // owned; index = mode
        StringID m_currentGameScreenId;
        GameScreen* m_currentGameScreen = nullptr; // not owned
    };
}
