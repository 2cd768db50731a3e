#pragma once

#include "core/math/Vec2d.h"
#include "render/GFXPrimitiveParam.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    class GraphicComponent_Template;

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

        // ---- Least form used by the texture components until the whole base lands: render
        // parameters, the depth offset and the template link.
        const GFXPrimitiveParam& getGfxPrimitiveParam() const { return m_primitiveParam; }
        void setGFXPrimitiveParam(const GFXPrimitiveParam& param) { m_primitiveParam = param; }
        void setDepthOffset(float offset) { m_depthOffset = offset; }
        /// The instance's offset plus the template's.
        float getDepthOffset() const;
        const GraphicComponent_Template* getGraphicTemplate() const;

    private:
        float m_alpha = 1.0f;
        // ---- least form (see above)
        float m_depthOffset = 0.0f;
        GFXPrimitiveParam m_primitiveParam;
    };

    // ---- Least form of the template base until the whole base lands: the fields the texture
    // components read. It stores nothing of its own yet.
    class GraphicComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(GraphicComponent_Template, ActorComponent_Template)

    public:
        const Vec2d& getPosOffset() const { return m_posOffset; }
        void setPosOffset(const Vec2d& offset) { m_posOffset = offset; }
        float getDepthOffset() const { return m_depthOffset; }
        void setDepthOffset(float offset) { m_depthOffset = offset; }
        /// A GFX_BLENDMODE value.
        uint32_t getBlendMode() const { return m_blendMode; }
        void setBlendMode(uint32_t mode) { m_blendMode = mode; }

    private:
        Vec2d m_posOffset{0.0f, 0.0f};
        float m_depthOffset = 0.0f;
        uint32_t m_blendMode = 2;
    };

    inline const GraphicComponent_Template* GraphicComponent::getGraphicTemplate() const
    {
        const ActorComponent_Template* componentTemplate = getTemplate();
        if (componentTemplate != nullptr && componentTemplate->IsClassCRC(GraphicComponent_Template::GetClassCRCStatic()))
            return static_cast<const GraphicComponent_Template*>(componentTemplate);
        return nullptr;
    }

    inline float GraphicComponent::getDepthOffset() const
    {
        const GraphicComponent_Template* componentTemplate = getGraphicTemplate();
        return m_depthOffset + (componentTemplate != nullptr ? componentTemplate->getDepthOffset() : 0.0f);
    }
}
