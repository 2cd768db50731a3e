#pragma once

#include "animation/AnimMeshVertex.h"
#include "animation/AnimMeshVertexComponent.h"
#include "animation/SingleAnimDataRuntime.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/containers/SafeArray.h"
#include "core/math/Transform3d.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "world/ActorComponent.h"
#include "world/ActorComponent_Template.h"

#include <cstdint>

namespace TYG
{
    class AnimMeshVertexPetComponent_Template;
    class Seeder;

    /// One body part choice of a pet.
    struct AnimMeshVertexPetPart
    {
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        char letter = 'A'; // variant letter of the part's animations
        /// -1: the part is left out; 0: its own UVs; 1 or more: that UV variant.
        int32_t variant = -1;
    };

    /// One pet description.
    struct AnimMeshVertexPetData
    {
        using PartList = vector<AnimMeshVertexPetPart, MemoryId::ID_VECTOR>;

        void Serialize(CSerializerObject* serializer, uint32_t flags);

        PartList parts; // one per base part of the template, in its order
        Vec3d position{0.0f, 0.0f, 0.0f}; // z is the depth
        float angle = 0.0f;               // radians
        Vec2d scale{1.0f, 1.0f};
    };

    /// The run-time record of one pet: its range of instances and its tables.
    struct AnimMeshVertexPetAnim
    {
        using IndexList = vector<uint32_t, MemoryId::ID_VECTOR>;

        uint8_t count = 0;  // instances of the pet
        uint16_t first = 0; // its first instance in the anim mesh vertex component's list
        /// Per animation name, one animation index per base part; 0xFFFFFFFF for none.
        map<StringID, IndexList> animIndices;
        SingleAnimDataRuntime::UVRedirect uvRedirect; // shared by all the pet's instances
        float ownDepth = 0.0f; // the depth of the pet's position: it sorts by it without instances
    };

    /// Assembles pets, composite sprites of one instance per body part, out of the instances of
    /// the actor's AnimMeshVertexComponent, and plays them in step with the global frame counter.
    /// Draws nothing itself.
    class AnimMeshVertexPetComponent : public ActorComponent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimMeshVertexPetComponent, ActorComponent)

    public:
        using PetList = vector<AnimMeshVertexPetAnim, MemoryId::ID_VECTOR>;
        using PartList = AnimMeshVertexPetData::PartList;

        AnimMeshVertexPetComponent() = default;
        ~AnimMeshVertexPetComponent() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        bool needsUpdate() const override;
        bool needsDraw() const override { return false; }
        bool needsDraw2D() const override { return false; }
        bool is2DNoScreenRatio() const override { return false; }
        /// Every pet shows the global frame counter, wrapped at its animation's frame count.
        void Update(float dt) override;
        /// Builds the listed and the random pets, sorts them by depth and points their
        /// instances at their UV-redirect tables.
        void onResourceLoaded() override;

        const AnimMeshVertexPetComponent_Template* getTemplate() const;

        // Pet indices are positions in the pet list; each operation answers false or -1 when the
        // actor has no AnimMeshVertexComponent or the index is out of range.
        /// The new pet's index, or -1.
        int32_t addPet(const AnimMeshVertexPetData& data);
        int32_t addRandomPet(const Vec3d& position);
        /// True when the pet knows the name: its instances take that name's animations at frame 0;
        /// a part that has none of that name keeps its animation and frame.
        bool setPetAnim(uint32_t i, const StringID& name);
        /// frame is wrapped in place at the pet's frame count.
        bool setPetFrame(uint32_t i, uint32_t& frame);
        /// The frame count of the animation of the pet's first instance; 0xFFFFFFFF on failure.
        uint32_t petFrameCount(uint32_t i) const;
        bool setPetTransform(uint32_t i, const Transform3d& transform);
        /// Reorders the pets' instance ranges by ascending depth; the pet list keeps its order.
        void sortPetsByDepth();
        void applyUVRedirects();
        bool buildPet(const AnimMeshVertexPetData& data, AnimMeshVertexComponent::AMVList& out,
                      AnimMeshVertexPetAnim& pet);
        /// One random part choice per base part, from the generator all pet components share.
        void randomizePetParts(PartList& parts);

        const PetList& getPets() const { return m_pets; }
        AnimMeshVertexComponent* getAMVComponent() const { return m_amvComponent; }

        /// The generator shared by every pet component; made on first use, seeded from the
        /// engine's shared seeder so that a seeded run builds the same pets.
        static Seeder& getSharedGenerator();
        /// Drops the shared generator: the next use seeds a new one. For tests.
        static void resetSharedGenerator();

    private:
        /// The depth a pet sorts by: its first instance's, or for a pet without instances
        /// the depth of its own position.
        float petDepth(uint32_t i) const;
        bool isPet(uint32_t i) const { return m_amvComponent != nullptr && i < m_pets.size(); }
        AnimMeshVertex* data() const;
        /// The pet's indices for the template's first animation name (the ones its instances
        /// were made for); null when there is none.
        const AnimMeshVertexPetAnim::IndexList* firstNameIndices(const AnimMeshVertexPetAnim& pet) const;

        PetList m_pets;
        AnimMeshVertexComponent* m_amvComponent = nullptr; // not owned: a component of the same actor
    };

    class AnimMeshVertexPetComponent_Template : public ActorComponent_Template
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimMeshVertexPetComponent_Template, ActorComponent_Template)

    public:
        using NameList = vector<String8, MemoryId::ID_VECTOR>;
        using PetDataList = vector<AnimMeshVertexPetData, MemoryId::ID_VECTOR>;
        using PositionList = vector<Vec3d, MemoryId::ID_VECTOR>;

        AnimMeshVertexPetComponent_Template() = default;
        ~AnimMeshVertexPetComponent_Template() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
        ActorComponent* createComponent() const override;
        uint32_t getComponentClassCRC() const override { return getComponentClassCRCStatic(); }
        static uint32_t getComponentClassCRCStatic() { return AnimMeshVertexPetComponent::GetClassCRCStatic(); }

        bool getAllowUpdate() const { return m_allowUpdate; }
        void setAllowUpdate(bool allow) { m_allowUpdate = allow; }
        const NameList& getBaseParts() const { return m_baseParts; }
        NameList& getBaseParts() { return m_baseParts; }
        /// The first name is the pets' first animation and resolves part letters and UV variants.
        const NameList& getAnimList() const { return m_animList; }
        NameList& getAnimList() { return m_animList; }
        const PetDataList& getPetList() const { return m_petList; }
        PetDataList& getPetList() { return m_petList; }
        const PositionList& getRandomPetPosList() const { return m_randomPetPosList; }
        PositionList& getRandomPetPosList() { return m_randomPetPosList; }

    private:
        bool m_allowUpdate = true;
        NameList m_baseParts;
        NameList m_animList;
        PetDataList m_sparePetList; // kept for the data; nothing reads it
        PetDataList m_petList;
        PositionList m_randomPetPosList;
    };
}
