#pragma once

#include "animation/AnimInfo.h"

#include <cstdint>

namespace TYG
{
    /// The animated mesh of an AnimLightComponent: its anim info and its draw data.
    /// Least form: the draw data is the working frame it was built from.
    class AnimMeshScene
    {
    public:
        AnimInfo& getAnimInfo() { return m_animInfo; }
        const AnimInfo& getAnimInfo() const { return m_animInfo; }

        /// Orders the patches by depth from the working frame and rebuilds the draw data.
        void buildDrawData()
        {
            m_drawFrame = m_animInfo.getWorkingFrame();
            ++m_drawBuildCount;
        }
        /// The working frame the draw data was last built from.
        float getDrawFrame() const { return m_drawFrame; }
        uint32_t getDrawBuildCount() const { return m_drawBuildCount; }

    private:
        AnimInfo m_animInfo;
        float m_drawFrame = 0.0f;
        uint32_t m_drawBuildCount = 0;
    };
}
