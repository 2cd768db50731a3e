#pragma once

#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    class AnimLightComponent;

    /// Takes over the per-frame visual update of the actor's AnimLightComponent when the pose is
    /// set from outside (soft platforms, IK): it marks that component procedural, optionally
    /// rebuilds the global pose from the local bone values, posts the visual update job and
    /// tells the actor the animation was updated.
    class RenderSimpleAnimComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(RenderSimpleAnimComponent, ActorComponent)

    public:
        RenderSimpleAnimComponent() = default;
        ~RenderSimpleAnimComponent() override = default;

        // No field of its own is serialized.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        /// Finds the light component and marks it procedural.
        void onActorLoaded(uint32_t hotReload) override;
        /// Prepares the draw data once, so that it exists before the first frame.
        void onResourceLoaded() override;
        /// Nothing while the light component is missing or not ready.
        void Update(float dt) override;

        /// Kept until set again.
        void setComputeLocalToGlobal(bool compute) { m_computeLocalToGlobal = compute; }
        bool getComputeLocalToGlobal() const { return m_computeLocalToGlobal; }
        AnimLightComponent* getAnimLightComponent() const { return m_animLightComponent; }

    private:
        AnimLightComponent* m_animLightComponent = nullptr; // not owned: a sibling
        bool m_computeLocalToGlobal = false; // rebuild the global pose before each visual update
    };

    class RenderSimpleAnimComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(RenderSimpleAnimComponent_Template, ActorComponent_Template)

    public:
        RenderSimpleAnimComponent_Template() = default;
        ~RenderSimpleAnimComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return RenderSimpleAnimComponent::GetClassCRCStatic(); }
    };
}
