#pragma once

namespace TYG
{
    /// The physics world the engine record creates at start-up. Least form: it holds no bodies
    /// yet; only its pause flag is kept.
    class PhysWorld
    {
    public:
        PhysWorld();
        ~PhysWorld();
        PhysWorld(const PhysWorld&) = delete;
        PhysWorld& operator=(const PhysWorld&) = delete;

        /// Stops (true) or resumes (false) the physics step.
        void pause(bool paused) { m_paused = paused; }
        bool isPaused() const { return m_paused; }

    private:
        bool m_paused = false;
    };
}
