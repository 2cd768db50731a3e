#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/StringID.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

namespace TYG
{
    class ProceduralBone;

    /// The actor's registry of procedural bones: their providers register them, and whatever
    /// binds to a bone finds it by id. It owns and computes nothing, and is neither updated nor
    /// drawn.
    class ProceduralBoneComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(ProceduralBoneComponent, ActorComponent)

    public:
        using BoneList = vector<const ProceduralBone*, MemoryId::ID_VECTOR>;

        ProceduralBoneComponent() = default;
        ~ProceduralBoneComponent() override = default; // the bones stay their providers'

        // The registry has no data of its own.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        /// Appends the bone; never null. A bone already listed is listed again. It must stay
        /// valid as long as the registry: providers are components of the same actor.
        void registerBone(const ProceduralBone* bone) { m_bones.push_back(bone); }
        /// In registration order.
        const BoneList& getBones() const { return m_bones; }
        /// The first registered bone carrying the id now; null when none does.
        const ProceduralBone* getBone(const StringID& id) const;

    private:
        BoneList m_bones; // not owned
    };

    class ProceduralBoneComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(ProceduralBoneComponent_Template, ActorComponent_Template)

    public:
        ProceduralBoneComponent_Template() = default;
        ~ProceduralBoneComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return ProceduralBoneComponent::GetClassCRCStatic(); }
    };
}
