#pragma once

#include "core/containers/BaseSacVector.h"
#include "game_management/GameManager.h"

#include <cstdint>

namespace TYG
{
    class Path;
    class Q4Q_GameScreen;

    /// The game's one game manager: it owns the game's screens, creates them through the
    /// "gameScreen" factory, updates the live ones every step and deletes those that are done.
    class Q4Q_GameManager : public GameManager
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Q4Q_GameManager, GameManager)

    public:
        /// The new instance (memory id 18); null when a game manager already exists.
        static Q4Q_GameManager* create();
        /// Deinitialises and deletes the instance; nothing without one.
        static void destroy();
        /// The instance, or null.
        static Q4Q_GameManager* get() { return s_instance; }

        Q4Q_GameManager();
        /// Deletes the screens still held (unloadGame normally did).
        ~Q4Q_GameManager() override;

        /// The engine's init, then the first screen (started at once), then the start-up map, when
        /// one was named and found, as the map to load.
        void init() override;
        /// Deletes every screen, then what the engine unloads.
        void unloadGame() override;
        /// The game updates all its live screens, not only the current one; a current screen
        /// set from outside the game's lists still gets its step, as the engine gives it.
        void updateCurrentGameScreen(float dt) override;

        /// Queues a screen created since the last screen update; the manager owns it from now on.
        void addGameScreen(Q4Q_GameScreen* screen);
        /// A loading screen for the map, queued; null when the class is not registered.
        Q4Q_GameScreen* createLoadingScreen(const Path& map, bool option);
        /// A gameplay screen without parameters, queued; null when the class is not registered.
        Q4Q_GameScreen* createGameplayScreen();
        /// Moves the new screens to the live list, updates the live ones that are not done and
        /// deletes those that are, in creation order.
        virtual void updateGameScreens(float dt);

        /// Live screens in creation order; screens created since the last update.
        const vector<Q4Q_GameScreen*>& getGameScreens() const { return m_gameScreens; }
        const vector<Q4Q_GameScreen*>& getNewGameScreens() const { return m_newGameScreens; }

    private:
        /// A screen of the class id made by the game interface's "gameScreen" factory, or null.
        static Q4Q_GameScreen* createScreen(uint32_t classId);
        void deleteGameScreens();
        bool ownsGameScreen(const GameScreen* screen) const;

        static Q4Q_GameManager* s_instance; // main thread only

        vector<Q4Q_GameScreen*> m_gameScreens;    // owned
        vector<Q4Q_GameScreen*> m_newGameScreens; // owned; moved into m_gameScreens at the next screen update
    };
}
