#pragma once

#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    /// Tells every view it is batched into that the reflection plane lies at its actor's height
    /// and depth. Keeps no state: the plane is restated every frame.
    class ReflectionComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(ReflectionComponent, ActorComponent)

    public:
        ReflectionComponent() = default;
        ~ReflectionComponent() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return true; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }
        void Update(float dt) override;
        /// Views without a camera keep their plane.
        void batchPrimitives(const ViewVector& views) override;
        void onActorLoaded(uint32_t hotReload) override;
    };

    class ReflectionComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(ReflectionComponent_Template, ActorComponent_Template)

    public:
        ReflectionComponent_Template() = default;
        ~ReflectionComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return ReflectionComponent::GetClassCRCStatic(); }
    };
}
