#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/memory/Memory.h"
#include "core/object/ObjectRef.h"
#include "core/string/StringID.h"

#include <cstdint>
#include <new>

namespace TYG
{
    class GameModeParameters;
    class Player;

    /// Drives one game mode, numbered as its slot in the game manager's controller table:
    /// queues the players asked into the mode until their actor for it exists, becomes active
    /// while every concerned active player is in the mode, and keeps a private copy of the
    /// parameters a scene configuration gives the mode for the current game screen.
    class GameModeController
    {
    public:
        explicit GameModeController(uint32_t mode) : m_mode(mode) {}
        GameModeController(const GameModeController&) = delete;
        GameModeController& operator=(const GameModeController&) = delete;
        /// Forgets the pending players and destroys the parameters copy.
        virtual ~GameModeController();

        /// A new controller of class T for mode (memory id 18), owned by the caller.
        template <class T>
        static T* CreateController(uint32_t mode)
        {
            return new (MemoryId::ID_STIMS) T(mode);
        }

        /// Once per frame: moves into the mode every pending player whose actor now exists.
        virtual void update();
        /// After a player's current mode changed: recomputes the active state.
        virtual void onPlayerModeChanged(Player* player);
        /// After a restart from a checkpoint: an active controller announces its mode again.
        virtual void onCheckpointLoaded(ObjectRef checkpoint);
        virtual void onCheckpointChanged(ObjectRef checkpoint);
        /// A player activated while this controller is active joins the mode; then the active
        /// state is recomputed.
        virtual void onPlayerActiveChanged(Player* player, bool active);
        /// After parameters were applied for that screen.
        virtual void onGameScreenReady(StringID screen);
        /// After parameters were released for that screen.
        virtual void onGameScreenLeft(StringID screen);
        /// True forbids moving to the next (or previous) checkpoint.
        virtual bool blocksCheckpointChange(bool next);
        /// Whether the player counts for the active state.
        virtual bool isPlayerConcerned(Player* player);
        virtual void onMapRestart();
        virtual void onActivate();
        virtual void onDeactivate();
        /// After the copy is made; false drops it again.
        virtual bool onParametersApplied();
        /// Before the copy is destroyed.
        virtual void onParametersReleased();

        uint32_t getMode() const { return m_mode; }
        bool isActive() const { return m_active; }
        /// onActivate or onDeactivate run only when the value changes.
        void setActive(bool active);
        /// Keeps a copy of source for screen; nothing for a null source, an invalid screen, or
        /// when a copy for that screen is held already (a copy for another screen is released).
        void setParameters(GameModeParameters* source, StringID screen);
        void releaseParameters();
        /// releaseParameters when the copy held was made for screen.
        void releaseParametersForScreen(StringID screen);
        /// Null when none is held.
        const GameModeParameters* getParameters() const { return m_parameters; }
        const StringID& getParametersScreen() const { return m_parametersScreen; }

        /// Whether the player's playable actor for this mode in the current screen exists.
        bool hasPlayerActor(Player* player);
        /// True when the player's actor exists; otherwise, with queue, the player waits (once)
        /// in the pending list.
        bool requestPlayer(Player* player, bool queue);
        void removePendingPlayer(Player* player);
        const vector<uint32_t>& getPendingPlayers() const { return m_pendingPlayers; }

    protected:
        /// Active while every concerned active player is in this mode and there is one.
        void updateActiveState();

    private:
        uint32_t m_mode;
        bool m_active = false;
        GameModeParameters* m_parameters = nullptr; // owned copy
        StringID m_parametersScreen;
        vector<uint32_t> m_pendingPlayers; // player indices, each at most once
    };
}
