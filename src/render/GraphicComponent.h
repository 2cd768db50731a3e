#pragma once

#include "world/ActorComponent.h"

namespace TYG
{
    /// Base of the components that draw their actor. Least form: the alpha its owners fade.
    class GraphicComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GraphicComponent, ActorComponent)

    public:
        GraphicComponent() = default;
        ~GraphicComponent() override = default;

        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        /// 0 is invisible, 1 opaque.
        void setAlpha(float alpha) { m_alpha = alpha; }
        float getAlpha() const { return m_alpha; }

    private:
        float m_alpha = 1.0f;
    };
}
