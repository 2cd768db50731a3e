#pragma once

#include "world/ActorComponent.h"

#include <cstdint>

namespace TYG
{
    /// Base of the UI's actor components. Least form: the component kind and the hook through
    /// which the game interface lays every UI component out again.
    class UIComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(UIComponent, ActorComponent)

    public:
        UIComponent() = default;
        ~UIComponent() override = default;

        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        /// Re-applies the screen-ratio placement. Least form: counted, nothing moves yet.
        void applyAspectRatioFix() { ++m_aspectRatioFixCount; }
        uint32_t getAspectRatioFixCount() const { return m_aspectRatioFixCount; }

    private:
        uint32_t m_aspectRatioFixCount = 0;
    };
}
