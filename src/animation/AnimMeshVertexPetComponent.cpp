#include "animation/AnimMeshVertexPetComponent.h"

#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/random/Seeder.h"
#include "core/serialize/CSerializerObject.h"
#include "world/Actor.h"

#include <memory>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kNoAnim = 0xFFFFFFFFu;

        uint32_t frameCounter()
        {
            const Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getFrameCounter() : 0u;
        }

        /// The index of the animation named "anim_part_letter", or 0xFFFFFFFF.
        uint32_t partAnimIndex(const AnimMeshVertex& data, const String8& anim, const String8& part, char letter)
        {
            String8 name;
            name.setTextFormat("%s_%s_%c", anim.cStr(), part.cStr(), letter);
            return data.getAnimIndex(StringID(name.cStr()));
        }

        std::unique_ptr<Seeder>& sharedGenerator()
        {
            static std::unique_ptr<Seeder> generator;
            return generator;
        }
    }

    void AnimMeshVertexPetPart::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->SerializeField(nullptr, letter, flags);
        serializer->SerializeField(nullptr, variant, flags);
        serializer->CloseObjectGroup<AnimMeshVertexPetPart>();
    }

    void AnimMeshVertexPetData::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->Serialize(nullptr, parts, flags);
        serializer->SerializeField(nullptr, position, flags);
        serializer->SerializeField(nullptr, angle, flags);
        serializer->SerializeField(nullptr, scale, flags);
        serializer->CloseObjectGroup<AnimMeshVertexPetData>();
    }

    // ---------------------------------------------------------------- component

    void AnimMeshVertexPetComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
    }

    const AnimMeshVertexPetComponent_Template* AnimMeshVertexPetComponent::getTemplate() const
    {
        return getTemplateAs<AnimMeshVertexPetComponent_Template>();
    }

    bool AnimMeshVertexPetComponent::needsUpdate() const
    {
        const AnimMeshVertexPetComponent_Template* tpl = getTemplate();
        return tpl != nullptr && tpl->getAllowUpdate();
    }

    AnimMeshVertex* AnimMeshVertexPetComponent::data() const
    {
        return m_amvComponent != nullptr ? m_amvComponent->getAnimMeshVertex() : nullptr;
    }

    Seeder& AnimMeshVertexPetComponent::getSharedGenerator()
    {
        std::unique_ptr<Seeder>& generator = sharedGenerator();
        if (generator == nullptr)
            generator = std::make_unique<Seeder>(Seeder::getSharedSeeder()->GetU32());
        return *generator;
    }

    void AnimMeshVertexPetComponent::resetSharedGenerator()
    {
        sharedGenerator().reset();
    }

    void AnimMeshVertexPetComponent::Update(float /*dt*/)
    {
        for (uint32_t i = 0; i < m_pets.size(); ++i)
        {
            uint32_t frame = frameCounter();
            setPetFrame(i, frame);
        }
    }

    void AnimMeshVertexPetComponent::onResourceLoaded()
    {
        Actor* actor = GetActor();
        m_amvComponent = actor != nullptr ? actor->GetComponent<AnimMeshVertexComponent>() : nullptr;
        const AnimMeshVertexPetComponent_Template* tpl = getTemplate();
        if (m_amvComponent == nullptr || tpl == nullptr)
            return;
        for (const AnimMeshVertexPetData& pet : tpl->getPetList())
            addPet(pet);
        const uint32_t names = static_cast<uint32_t>(tpl->getAnimList().size());
        if (names != 0)
        {
            const auto& positions = tpl->getRandomPetPosList();
            for (uint32_t j = 0; j < positions.size(); ++j)
            {
                const int32_t i = addRandomPet(positions[j]);
                if (i >= 0)
                    setPetAnim(static_cast<uint32_t>(i), StringID(tpl->getAnimList()[j % names].cStr()));
            }
        }
        sortPetsByDepth();
        applyUVRedirects();
    }

    bool AnimMeshVertexPetComponent::buildPet(const AnimMeshVertexPetData& data, AnimMeshVertexComponent::AMVList& out,
                                              AnimMeshVertexPetAnim& pet)
    {
        const AnimMeshVertexPetComponent_Template* tpl = getTemplate();
        const AnimMeshVertex* amv = this->data();
        if (m_amvComponent == nullptr || tpl == nullptr || amv == nullptr)
            return false;
        const auto& names = tpl->getAnimList();
        const auto& baseParts = tpl->getBaseParts();
        if (names.empty() || baseParts.empty() || data.parts.size() != baseParts.size())
            return false;
        // The record keeps 8 bits of count and 16 bits of first.
        if (baseParts.size() > 0xFFu || m_amvComponent->getAMVListSize() + baseParts.size() > 0xFFFFu)
            return false;

        pet.animIndices.clear();
        for (const String8& name : names)
        {
            AnimMeshVertexPetAnim::IndexList indices;
            indices.resize(baseParts.size());
            for (uint32_t k = 0; k < baseParts.size(); ++k)
            {
                const AnimMeshVertexPetPart& part = data.parts[k];
                indices[k] = part.variant >= 0 ? partAnimIndex(*amv, name, baseParts[k], part.letter) : kNoAnim;
            }
            pet.animIndices[StringID(name.cStr())] = indices;
        }
        const AnimMeshVertexPetAnim::IndexList& first = pet.animIndices[StringID(names[0].cStr())];

        const uint32_t tableSize = 4 * static_cast<uint32_t>(amv->getUVQuadIds().size());
        pet.uvRedirect.resize(tableSize);
        for (uint32_t j = 0; j < tableSize; ++j)
            pet.uvRedirect[j] = j;

        const auto& animFrames = amv->getAnimFrames();
        const auto& patches = amv->getPatches();
        const auto& variants = amv->getUVVariants();
        for (uint32_t k = 0; k < baseParts.size(); ++k)
        {
            const int32_t variant = data.parts[k].variant;
            const uint32_t anim = first[k];
            if (variant < 1 || anim >= amv->getNbAnims() || animFrames[anim].empty())
                continue;
            const FrameMeshInfo& frame = animFrames[anim][0];
            for (uint32_t p = frame.firstPatch; p < frame.firstPatch + frame.patchCount && p < patches.size(); ++p)
            {
                const uint32_t u = patches[p].uvIndex;
                // Both tables come from the file: a patch naming a UV outside them is left alone.
                if (u >= variants.size() || u >= tableSize)
                    continue;
                // A stand-in whose quad would pass the UVs would send the fill past them.
                if (static_cast<uint32_t>(variant) < variants[u].size() &&
                    uint64_t(variants[u][variant]) + 3 < amv->getUVs().size())
                    pet.uvRedirect[u] = variants[u][variant];
            }
        }

        uint32_t count = 0;
        for (uint32_t index : first)
            if (index != kNoAnim)
                ++count;
        out.clear();
        out.resize(count);
        pet.first = static_cast<uint16_t>(m_amvComponent->getAMVListSize());
        pet.count = static_cast<uint8_t>(count);
        pet.ownDepth = data.position.z();
        return true;
    }

    int32_t AnimMeshVertexPetComponent::addPet(const AnimMeshVertexPetData& data)
    {
        AnimMeshVertexComponent::AMVList instances;
        AnimMeshVertexPetAnim pet;
        if (!buildPet(data, instances, pet))
            return -1;
        for (const SingleAnimDataRuntime& instance : instances)
            m_amvComponent->addToAMVList(instance);
        m_pets.push_back(pet);
        const uint32_t i = static_cast<uint32_t>(m_pets.size() - 1);
        setPetAnim(i, StringID(getTemplate()->getAnimList()[0].cStr()));
        setPetTransform(i, Transform3d(data.position, data.scale, false, data.angle));
        return static_cast<int32_t>(i);
    }

    int32_t AnimMeshVertexPetComponent::addRandomPet(const Vec3d& position)
    {
        if (m_amvComponent == nullptr)
            return -1;
        AnimMeshVertexPetData data;
        data.position = position;
        randomizePetParts(data.parts);
        return addPet(data);
    }

    bool AnimMeshVertexPetComponent::setPetAnim(uint32_t i, const StringID& name)
    {
        if (!isPet(i))
            return false;
        const AnimMeshVertexPetAnim& pet = m_pets[i];
        const auto found = pet.animIndices.find(name);
        if (found == pet.animIndices.end())
            return false;
        // A part's instance is its rank among the parts that have an animation of the first
        // name (those were given instances). A part without an animation of this name keeps
        // its instance as it is, rather than passing the next part's animation to it.
        const AnimMeshVertexPetAnim::IndexList& wanted = found->second;
        const AnimMeshVertexPetAnim::IndexList* firstList = firstNameIndices(pet);
        if (firstList == nullptr)
            return true;
        uint32_t k = 0;
        for (uint32_t part = 0; part < firstList->size() && k < pet.count; ++part)
        {
            if ((*firstList)[part] == kNoAnim)
                continue;
            if (part < wanted.size() && wanted[part] != kNoAnim)
                m_amvComponent->setAMVAnim(pet.first + k, wanted[part]);
            ++k;
        }
        return true;
    }

    const AnimMeshVertexPetAnim::IndexList* AnimMeshVertexPetComponent::firstNameIndices(
        const AnimMeshVertexPetAnim& pet) const
    {
        const AnimMeshVertexPetComponent_Template* tpl = getTemplate();
        if (tpl == nullptr || tpl->getAnimList().empty())
            return nullptr;
        const auto found = pet.animIndices.find(StringID(tpl->getAnimList()[0].cStr()));
        return found != pet.animIndices.end() ? &found->second : nullptr;
    }

    uint32_t AnimMeshVertexPetComponent::petFrameCount(uint32_t i) const
    {
        const AnimMeshVertex* amv = data();
        if (!isPet(i) || amv == nullptr || m_pets[i].first >= m_amvComponent->getAMVListSize())
            return 0xFFFFFFFFu;
        const uint32_t anim = m_amvComponent->getAMVAnim(m_pets[i].first);
        return anim < amv->getNbAnims() ? amv->getNbFrameForAnim(anim) : 0u;
    }

    bool AnimMeshVertexPetComponent::setPetFrame(uint32_t i, uint32_t& frame)
    {
        if (!isPet(i))
            return false;
        const AnimMeshVertexPetAnim& pet = m_pets[i];
        if (pet.count == 0)
            return true;
        const uint32_t frames = petFrameCount(i);
        if (frames != 0 && frames != 0xFFFFFFFFu)
            frame %= frames;
        for (uint32_t k = 0; k < pet.count; ++k)
            m_amvComponent->setAMVFrame(pet.first + k, frame);
        return true;
    }

    bool AnimMeshVertexPetComponent::setPetTransform(uint32_t i, const Transform3d& transform)
    {
        if (!isPet(i))
            return false;
        const AnimMeshVertexPetAnim& pet = m_pets[i];
        for (uint32_t k = 0; k < pet.count; ++k)
            m_amvComponent->setAMVTransform(pet.first + k, transform);
        return true;
    }

    float AnimMeshVertexPetComponent::petDepth(uint32_t i) const
    {
        const AnimMeshVertexPetAnim& pet = m_pets[i];
        if (pet.count == 0 || pet.first >= m_amvComponent->getAMVListSize())
            return pet.ownDepth;
        return m_amvComponent->getAMVTransform(pet.first).getZ();
    }

    void AnimMeshVertexPetComponent::sortPetsByDepth()
    {
        if (m_amvComponent == nullptr || m_pets.empty())
            return;
        struct Entry
        {
            uint16_t pet;
            uint16_t first;
        };
        vector<Entry, MemoryId::ID_VECTOR> order;
        order.reserve(m_pets.size());
        for (uint32_t i = 0; i < m_pets.size(); ++i)
            order.push_back(Entry{static_cast<uint16_t>(i), m_pets[i].first});

        bool swappedAny = false;
        for (bool swapped = true; swapped;)
        {
            swapped = false;
            for (uint32_t j = 0; j + 1 < order.size(); ++j)
            {
                if (petDepth(order[j].pet) > petDepth(order[j + 1].pet))
                {
                    const Entry held = order[j];
                    order[j] = order[j + 1];
                    order[j + 1] = held;
                    swapped = true;
                    swappedAny = true;
                }
            }
        }
        if (!swappedAny)
            return;

        const AnimMeshVertexComponent::AMVList& current = m_amvComponent->getAMVList();
        AnimMeshVertexComponent::AMVList sorted;
        sorted.reserve(current.size());
        uint32_t running = 0;
        for (const Entry& entry : order)
        {
            AnimMeshVertexPetAnim& pet = m_pets[entry.pet];
            for (uint32_t k = 0; k < pet.count && entry.first + k < current.size(); ++k)
                sorted.push_back(current[entry.first + k]);
            pet.first = static_cast<uint16_t>(running);
            running += pet.count;
        }
        m_amvComponent->swapAMVList(sorted, true);
    }

    void AnimMeshVertexPetComponent::applyUVRedirects()
    {
        if (m_amvComponent == nullptr)
            return;
        for (AnimMeshVertexPetAnim& pet : m_pets)
            for (uint32_t k = 0; k < pet.count && pet.first + k < m_amvComponent->getAMVListSize(); ++k)
                m_amvComponent->setAMVUVRedirectPtr(pet.first + k, &pet.uvRedirect);
    }

    void AnimMeshVertexPetComponent::randomizePetParts(PartList& parts)
    {
        const AnimMeshVertexPetComponent_Template* tpl = getTemplate();
        const AnimMeshVertex* amv = data();
        parts.clear();
        if (tpl == nullptr)
            return;
        const auto& baseParts = tpl->getBaseParts();
        parts.resize(baseParts.size());
        if (amv == nullptr || tpl->getAnimList().empty())
            return;
        const String8& firstName = tpl->getAnimList()[0];
        const auto& animFrames = amv->getAnimFrames();
        const auto& patches = amv->getPatches();
        const auto& variants = amv->getUVVariants();
        Seeder& generator = getSharedGenerator();

        for (uint32_t i = 0; i < baseParts.size(); ++i)
        {
            // Variant counts of the letters A, B, ... as long as they follow each other.
            vector<uint32_t, MemoryId::ID_VECTOR> letterVariants;
            for (char letter = 'A'; letter <= 'Z'; ++letter)
            {
                const uint32_t anim = partAnimIndex(*amv, firstName, baseParts[i], letter);
                if (anim >= amv->getNbAnims())
                    break;
                uint32_t count = 1;
                if (!animFrames[anim].empty() && animFrames[anim][0].firstPatch < patches.size())
                {
                    const uint32_t u = patches[animFrames[anim][0].firstPatch].uvIndex;
                    if (u < variants.size() && !variants[u].empty())
                        count = static_cast<uint32_t>(variants[u].size());
                }
                letterVariants.push_back(count);
            }
            AnimMeshVertexPetPart& part = parts[i];
            if (letterVariants.empty())
            {
                part.letter = 'A';
                part.variant = -1;
                continue;
            }
            const uint32_t letters = static_cast<uint32_t>(letterVariants.size());
            const uint32_t m = static_cast<uint32_t>(generator.GetFloat(0.0f, static_cast<float>(letters - 1)) + 0.5f);
            part.letter = static_cast<char>('A' + m);
            part.variant = static_cast<int32_t>(generator.GetFloat(0.0f, static_cast<float>(letterVariants[m])));
        }
    }

    // ---------------------------------------------------------------- template

    void AnimMeshVertexPetComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_allowUpdate, flags);
        serializer->Serialize(nullptr, m_baseParts, flags);
        serializer->Serialize(nullptr, m_animList, flags);
        serializer->Serialize(nullptr, m_petList, flags);
        serializer->Serialize(nullptr, m_randomPetPosList, flags);
        serializer->Serialize(nullptr, m_sparePetList, flags);
    }

    ActorComponent* AnimMeshVertexPetComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) AnimMeshVertexPetComponent;
    }
}
