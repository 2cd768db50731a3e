#pragma once

namespace TYG
{
    /// The sampled frames and bone lists of an anim mesh scene. Least form: the pose is the
    /// frame the playing animation has reached, and the working frame is the last pose computed.
    class AnimInfo
    {
    public:
        /// Least form: stands for the player advancing its animations.
        void setCurrentFrame(float frame) { m_currentFrame = frame; }
        float getCurrentFrame() const { return m_currentFrame; }

        /// Samples the playing animation at its current frame into the working frame.
        void computeFrame() { m_workingFrame = m_currentFrame; }
        /// The pose of the last computeFrame; 0 before the first.
        float getWorkingFrame() const { return m_workingFrame; }

    private:
        float m_currentFrame = 0.0f;
        float m_workingFrame = 0.0f;
    };
}
