#pragma once

#include <cstdint>

namespace TYG
{
    class CommandArgs;

    /// Debug controls over the game step: pause, single step, time scale, no damage.
    /// Least form: no per-player lists and no input; the flags are kept.
    class CheatManager
    {
    public:
        CheatManager();
        ~CheatManager();
        CheatManager(const CheatManager&) = delete;
        CheatManager& operator=(const CheatManager&) = delete;

        /// Takes the cheats switch from the engine configuration.
        void readOptions(const CommandArgs& options);
        void update(float dt);

        bool isEnabled() const { return m_enabled; }
        bool isPaused() const { return m_paused; }
        void setPaused(bool paused) { m_paused = paused; }
        /// Cleared after each game step.
        bool isSingleStep() const { return m_singleStep; }
        void setSingleStep(bool singleStep) { m_singleStep = singleStep; }
        float getTimeScale() const { return m_timeScale; }
        void setTimeScale(float scale) { m_timeScale = scale; }
        bool isNoDamage() const { return m_noDamage; }
        void setNoDamage(bool noDamage) { m_noDamage = noDamage; }

    private:
        float m_timeScale = 1.0f;
        bool m_enabled = false;
        bool m_paused = false;
        bool m_singleStep = false;
        bool m_noDamage = false;
    };
}
