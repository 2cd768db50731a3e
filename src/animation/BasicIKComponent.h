#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec2d.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    class AnimInfo;
    class AnimLightComponent;
    class RenderSimpleAnimComponent;

    /// One IK target: the end bone of a one- or two-bone chain and the world point it reaches.
    struct TargetIK
    {
        int32_t boneIndex = -1; // -1: not bound, never solved
        Vec2d target;           // world x and y
        /// 0: the bend nearest the current pose; else bit 0 refuses a negative bend, bit 1 a
        /// positive one.
        uint32_t sign = 0;
        bool process = false; // solved every update
    };

    /// A bone forced to a world angle.
    struct BoneAngle
    {
        StringID bone;
        int32_t boneIndex = -1;
        float angle = 0.0f; // radians, world
    };

    /// Bends the chains of the actor's 2D animation, once sampled, so that their end bones reach
    /// targets, and forces chosen bones to world angles. It writes local bone values and has the
    /// actor's RenderSimpleAnimComponent rebuild the global pose from them.
    class BasicIKComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(BasicIKComponent, ActorComponent)

    public:
        using TargetList = vector<TargetIK, MemoryId::ID_VECTOR>;
        using BoneAngleList = vector<BoneAngle, MemoryId::ID_VECTOR>;

        BasicIKComponent() = default;
        ~BasicIKComponent() override = default;

        // Nothing of the component is persisted.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return true; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        /// Finds the two animation components and sizes the targets to the template's bones;
        /// targets already there keep their values.
        void onActorLoaded(uint32_t hotReload) override;
        /// Binds the targets to their bones in the template's order; the first name the
        /// animation lacks sets the error text and ends the lookup.
        void onPostResourceLoaded() override;
        /// Solves the processed targets, then applies the forced angles.
        void Update(float dt) override;

        // Indices outside the targets are ignored.
        /// Aims the target at a world point and switches it on.
        void setTarget(int index, const Vec2d& point);
        void setTargetSign(int index, uint32_t sign);
        void setProcessTarget(int index, bool process);
        /// Replaces the angle of a bone already forced; else forces it when the animation has
        /// the bone.
        void setBoneAngle(const StringID& bone, float angle);
        void clearBoneAngles() { m_boneAngles.clear(); }

        const TargetList& getTargets() const { return m_targets; }
        const BoneAngleList& getBoneAngles() const { return m_boneAngles; }
        /// The message of the last failed bone lookup; empty when none failed.
        const String8& getErrorText() const { return m_errorText; }

    private:
        /// Solves the targets and applies the forced angles to the info's working bones; true
        /// when local values changed.
        bool editBones(AnimInfo& info);
        /// Bends the chain ending at the target's bone; the working bones are in animation space.
        void solve(const TargetIK& target);

        AnimLightComponent* m_animLight = nullptr;               // not owned: a sibling
        RenderSimpleAnimComponent* m_renderSimpleAnim = nullptr; // not owned: a sibling
        TargetList m_targets;       // target i belongs to the template's bone name i
        BoneAngleList m_boneAngles; // in the order first set
        String8 m_errorText;
    };

    class BasicIKComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(BasicIKComponent_Template, ActorComponent_Template)

    public:
        using BoneList = vector<StringID, MemoryId::ID_VECTOR>;

        BasicIKComponent_Template() = default;
        ~BasicIKComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return BasicIKComponent::GetClassCRCStatic(); }

        /// The end bones of the chains, one target each, in target order.
        const BoneList& getBones() const { return m_bones; }
        BoneList& getBones() { return m_bones; }
        /// What each target's process flag becomes when the bones are bound.
        bool getDefaultProcess() const { return m_defaultProcess; }
        void setDefaultProcess(bool process) { m_defaultProcess = process; }

    private:
        BoneList m_bones;
        bool m_defaultProcess = false;
    };
}
