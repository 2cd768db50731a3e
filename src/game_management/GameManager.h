#pragma once

#include "core/containers/BaseSacVector.h"

namespace TYG
{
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

    private:
        static GameManager* s_instance; // main thread only
        bool m_checkpointSaved = false;
        bool m_inPause = false;
        World* m_playerWorld = nullptr;
    };
}
