#pragma once

namespace TYG
{
    /// The game manager. Least form: the instance and the checkpoint-saved flag that the last
    /// checkpoint-save job raises.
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

        /// Raised once every pickable of a checkpoint save has stored its state.
        bool isCheckpointSaved() const { return m_checkpointSaved; }
        void setCheckpointSaved(bool saved) { m_checkpointSaved = saved; }

    private:
        static GameManager* s_instance; // main thread only
        bool m_checkpointSaved = false;
    };
}
