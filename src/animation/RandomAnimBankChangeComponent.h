#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/StringID.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    class AnimLightComponent;
    class RandomAnimBankChangeComponent_Template;

    /// A patch drawn for removal from the actor.
    struct strRandomPatchName
    {
        StringID patchName;
        const RandomAnimBankChangeComponent_Template* owner = nullptr; // the listing template; not serialized

        /// patchName.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    /// Gives each placed copy of an animated actor its own look: on activation it draws one of
    /// the set template's bank-id changes (or none) for each redirected bank and, from its own
    /// template, the patches to remove, then applies the draw to the actor's AnimLightComponent.
    /// The draw is kept and serialized, so a loaded actor looks as it did.
    class RandomAnimBankChangeComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(RandomAnimBankChangeComponent, ActorComponent)

    public:
        /// The choice made for one bank.
        struct strRandomAnimBankPart
        {
            StringID bankId;       // the changed bank: first id of the chosen change's first redirect
            StringID bankIdChange; // the chosen change's name; invalid: the bank keeps its default
            AnimLightComponent* animComponent = nullptr; // not owned, not serialized

            /// bankId, bankIdChange.
            void Serialize(CSerializerObject* serializer, uint32_t flags);
        };

        static constexpr uint32_t kMaxBankParts = 6;
        using PatchList = vector<strRandomPatchName, MemoryId::ID_VECTOR>;

        RandomAnimBankChangeComponent() = default;
        ~RandomAnimBankChangeComponent() override = default;

        /// Passes with flag bit 0 or 1 leave out randomized and bankPartCount; a read with bit 0
        /// (unless the serializer has property 4) applies the draw at once.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override { return false; }
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }

        /// Binds the actor's first AnimLightComponent, possibly none.
        void onFinalizeLoad() override;
        /// randomize, then applyBankChanges.
        void onBecomeActive() override;

        const RandomAnimBankChangeComponent_Template* getTemplate() const;

        /// Draws the bank choices (rand(), through Seeder::GetUnseededU32) and the patches to
        /// remove (the shared seeder); nothing without an animation component, nothing again
        /// once drawn unless asked to draw on each activation.
        void randomize();
        /// Hands the stored draw to the animation component and its set; nothing without one.
        void applyBankChanges();

        bool isRandomized() const { return m_randomized; }
        bool getRandomizeOnEachActivation() const { return m_randomizeOnEachActivation; }
        void setRandomizeOnEachActivation(bool value) { m_randomizeOnEachActivation = value; }
        uint32_t getBankPartCount() const { return m_bankPartCount; }
        /// Null outside [0, 6).
        const strRandomAnimBankPart* getBankPart(uint32_t index) const
        {
            return index < kMaxBankParts ? &m_bankParts[index] : nullptr;
        }
        const PatchList& getPatchesToRemove() const { return m_patchesToRemove; }
        AnimLightComponent* getAnimComponent() const { return m_animComponent; }

    private:
        AnimLightComponent* m_animComponent = nullptr; // a sibling; not owned
        bool m_randomizeOnEachActivation = false;
        bool m_randomized = false;
        bool m_reservedFlag = true; // serialized; nothing reads it
        uint32_t m_bankPartCount = 0; // filled entries of m_bankParts; data may say more, only 6 are used
        strRandomAnimBankPart m_bankParts[kMaxBankParts];
        PatchList m_patchesToRemove;
    };

    class RandomAnimBankChangeComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(RandomAnimBankChangeComponent_Template, ActorComponent_Template)

    public:
        /// A patch that may be removed.
        struct tplRandomPatchNames
        {
            StringID patchName;
            float probability = 0.0f; // percent: 100 or more always removes, below 0 never

            bool operator==(const tplRandomPatchNames& other) const { return patchName == other.patchName; }
            /// patchName, probability.
            void Serialize(CSerializerObject* serializer, uint32_t flags);
        };
        using PatchNameList = vector<tplRandomPatchNames, MemoryId::ID_VECTOR>;

        RandomAnimBankChangeComponent_Template() = default;
        ~RandomAnimBankChangeComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return RandomAnimBankChangeComponent::GetClassCRCStatic(); }

        const PatchNameList& getPatchNamesCanBeRemoved() const { return m_patchNamesCanBeRemoved; }
        PatchNameList& getPatchNamesCanBeRemoved() { return m_patchNamesCanBeRemoved; }

        /// Replaces out by the patches drawn for removal: one draw of the shared seeder in
        /// [0, 100) per entry, in list order, the entry taken when the draw is at most its
        /// probability.
        void pickPatchesToRemove(RandomAnimBankChangeComponent::PatchList& out) const;

    private:
        PatchNameList m_patchNamesCanBeRemoved;
    };
}
