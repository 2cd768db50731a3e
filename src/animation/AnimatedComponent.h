#pragma once

#include "animation/AnimLightComponent.h"

namespace TYG
{
    /// Drives the actor's animation through a tree of nodes. Least form: whether the main node
    /// has finished, apart from the light component's own end.
    class AnimatedComponent : public AnimLightComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimatedComponent, AnimLightComponent)

    public:
        AnimatedComponent() = default;
        ~AnimatedComponent() override = default;

        bool isMainNodeFinished() const { return m_mainNodeFinished; }
        /// Least form: stands for the tree's main node reaching (or leaving) its end.
        void setMainNodeFinished(bool finished) { m_mainNodeFinished = finished; }

    private:
        bool m_mainNodeFinished = false;
    };
}
