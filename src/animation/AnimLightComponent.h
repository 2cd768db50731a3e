#pragma once

#include "animation/SubAnimSet.h"
#include "render/GraphicComponent.h"

namespace TYG
{
    /// Plays an actor's 2D animations. Least form: whether the playing animation has
    /// ended and its sub-animation set.
    class AnimLightComponent : public GraphicComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimLightComponent, GraphicComponent)

    public:
        AnimLightComponent() = default;
        ~AnimLightComponent() override = default;

        /// True when an entry of the playing animation has reached its end.
        bool isAnimFinished() const { return m_animFinished; }
        /// Least form: stands for the player reaching (or leaving) the end.
        void setAnimFinished(bool finished) { m_animFinished = finished; }

        SubAnimSet* getSubAnimSet() { return &m_subAnimSet; }

    private:
        SubAnimSet m_subAnimSet;
        bool m_animFinished = false;
    };
}
