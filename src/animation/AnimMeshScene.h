#pragma once

#include "animation/AnimInfo.h"
#include "animation/AnimPatchZList.h"

#include <cstdint>

namespace TYG
{
    /// The animated mesh of an AnimLightComponent: its anim info, its patch depth list and its
    /// draw data. Least form: the draw data is the depth list brought up to date.
    class AnimMeshScene
    {
    public:
        AnimInfo& getAnimInfo() { return m_animInfo; }
        const AnimInfo& getAnimInfo() const { return m_animInfo; }
        AnimPatchZList& getPatchZList() { return m_patchZList; }
        const AnimPatchZList& getPatchZList() const { return m_patchZList; }

        /// Orders the patches of the frame being built by depth, ready for the patch draw.
        void buildDrawData()
        {
            m_patchZList.update(*this, true);
            ++m_drawBuildCount;
        }
        uint32_t getDrawBuildCount() const { return m_drawBuildCount; }

    private:
        AnimInfo m_animInfo;
        AnimPatchZList m_patchZList;
        uint32_t m_drawBuildCount = 0;
    };
}
