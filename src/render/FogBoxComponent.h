#pragma once

#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    /// Hands the renderer's fog manager, every frame, a fog box the size of its actor with a near
    /// and a far colour. EventShow fades those colours and their alpha, then may pause or destroy
    /// the actor.
    class FogBoxComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(FogBoxComponent, ActorComponent)

    public:
        FogBoxComponent() = default;
        ~FogBoxComponent() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return true; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }
        void Update(float dt) override;
        void batchPrimitives(const ViewVector& views) override;
        void onActorLoaded(uint32_t hotReload) override;
        /// Handles EventShow only; events are not forwarded.
        void onEvent(Event* event) override;

        /// The colours back to the serialized ones, and the alphas at full visibility taken from them.
        virtual void resetColors();
        /// Advances the colour and alpha transitions; once both are over, applies the end action.
        virtual void updateTransitions(float dt);

        const Color& getNearColor() const { return m_nearColor; }
        const Color& getFarColor() const { return m_farColor; }

        // The serialized fields.
        void setAttenuation(const Vec2d& attenuation) { m_attenuation = attenuation; }
        void setDistances(float nearDistance, float farDistance)
        {
            m_nearDistance = nearDistance;
            m_farDistance = farDistance;
        }
        void setBaseColors(const Color& nearColor, const Color& farColor)
        {
            m_baseNearColor = nearColor;
            m_baseFarColor = farColor;
        }
        void setParam(bool flag, float value)
        {
            m_paramFlag = flag;
            m_paramValue = value;
        }
        const Vec2d& getAttenuation() const { return m_attenuation; }
        float getNearDistance() const { return m_nearDistance; }
        float getFarDistance() const { return m_farDistance; }
        const Color& getBaseNearColor() const { return m_baseNearColor; }
        const Color& getBaseFarColor() const { return m_baseFarColor; }
        bool getParamFlag() const { return m_paramFlag; }
        float getParamValue() const { return m_paramValue; }

    private:
        static Color grey() { return Color(1.0f, 0.5f, 0.5f, 0.5f); }

        Vec2d m_attenuation{2.0f, 2.0f};
        Color m_nearColor = grey();
        Color m_farColor = grey();
        Color m_baseNearColor = grey();
        Color m_baseFarColor = grey();
        float m_nearDistance = 1.0f;
        float m_farDistance = 1.0f;
        bool m_paramFlag = false;
        float m_paramValue = 0.0f;
        Color m_colorFrom = grey();
        Color m_colorTo = grey();
        float m_colorTimeLeft = 0.0f; // seconds
        float m_colorDuration = 0.0f; // seconds
        float m_farAlphaBase = -1.0f; // -1: not taken yet
        float m_nearAlphaBase = 0.0f;
        float m_alphaCurrent = 1.0f; // the start of a running fade
        float m_alphaTarget = 0.0f;
        float m_alphaTimeLeft = 0.0f; // seconds
        float m_alphaDuration = 0.0f; // seconds
        bool m_pauseOnEnd = false;
        bool m_destroyOnEnd = false;
    };

    class FogBoxComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(FogBoxComponent_Template, ActorComponent_Template)

    public:
        FogBoxComponent_Template() = default;
        ~FogBoxComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return FogBoxComponent::GetClassCRCStatic(); }
    };
}
