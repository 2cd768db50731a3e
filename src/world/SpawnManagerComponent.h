#pragma once

#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

namespace TYG
{
    /// A component data may place on an actor. It carries nothing beyond the component base,
    /// is never updated or drawn, and nothing looks it up.
    class SpawnManagerComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SpawnManagerComponent, ActorComponent)

    public:
        SpawnManagerComponent() = default;
        ~SpawnManagerComponent() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }
        void onActorLoaded(uint32_t hotReload) override { ActorComponent::onActorLoaded(hotReload); }
        void checkValidity(bool* valid) const override { ActorComponent::checkValidity(valid); }
    };

    class SpawnManagerComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SpawnManagerComponent_Template, ActorComponent_Template)

    public:
        SpawnManagerComponent_Template() = default;
        ~SpawnManagerComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        /// A new SpawnManagerComponent (memory id 48); null when the allocation fails.
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return SpawnManagerComponent::GetClassCRCStatic(); }
    };
}
