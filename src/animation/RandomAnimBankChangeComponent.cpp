#include "animation/RandomAnimBankChangeComponent.h"

#include "animation/AnimLightComponent.h"
#include "animation/BankIdChange.h"
#include "animation/SubAnimSet.h"
#include "animation/SubAnimSet_Template.h"
#include "core/memory/Memory.h"
#include "core/random/Seeder.h"
#include "core/serialize/CSerializerObject.h"
#include "world/Actor.h"

#include <cstdio>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kPropertyNoApply = 4; // serializer property: a read that must not apply the draw

        /// A change's place in the set template's list under its bank's key.
        struct KeyedChange
        {
            uint32_t key;
            uint32_t index;
        };
    }

    void strRandomPatchName::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->SerializeField("patchName", patchName, flags);
    }

    void RandomAnimBankChangeComponent::strRandomAnimBankPart::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->SerializeField("bankId", bankId, flags);
        serializer->SerializeField("bankIdChange", bankIdChange, flags);
    }

    void RandomAnimBankChangeComponent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        if ((flags & 3u) == 0)
        {
            serializer->SerializeField("randomized", m_randomized, flags);
            serializer->SerializeField("bankPartCount", m_bankPartCount, flags);
        }
        serializer->SerializeField("randomizeOnEachActivation", m_randomizeOnEachActivation, flags);
        serializer->SerializeField("reservedFlag", m_reservedFlag, flags);
        // Bounded by the count just read (or held): data may claim more than the six entries.
        for (uint32_t i = 0; i < m_bankPartCount && i < kMaxBankParts; ++i)
        {
            char name[24];
            std::snprintf(name, sizeof(name), "RandomAnimBank_%u", i);
            serializer->SerializeObject(name, m_bankParts[i], flags);
        }
        serializer->Serialize("patchesToRemove", m_patchesToRemove, flags);
        if ((flags & 1u) != 0 && (serializer->getProperties() & kPropertyNoApply) == 0)
            applyBankChanges();
    }

    void RandomAnimBankChangeComponent::onFinalizeLoad()
    {
        SuperClass::onFinalizeLoad();
        const Actor* actor = GetActor();
        m_animComponent = actor != nullptr ? actor->GetComponent<AnimLightComponent>() : nullptr;
        for (strRandomAnimBankPart& part : m_bankParts)
            part.animComponent = m_animComponent;
    }

    void RandomAnimBankChangeComponent::onBecomeActive()
    {
        SuperClass::onBecomeActive();
        randomize();
        applyBankChanges();
    }

    const RandomAnimBankChangeComponent_Template* RandomAnimBankChangeComponent::getTemplate() const
    {
        return getTemplateAs<RandomAnimBankChangeComponent_Template>();
    }

    void RandomAnimBankChangeComponent::randomize()
    {
        if (m_animComponent == nullptr)
            return;
        if (m_randomized && !m_randomizeOnEachActivation)
            return;
        m_randomized = true;
        m_bankPartCount = 0;

        const SubAnimSet_Template* setTemplate = m_animComponent->getSubAnimSet()->getTemplate();
        if (setTemplate != nullptr)
        {
            const SubAnimSet_Template::BankIdChangeList& changes = setTemplate->getBankIdChangeList();
            // Changes grouped by bank (the first id of their first redirect), groups in ascending
            // id order, list order kept within a group: an insertion sort, stable, as the list is short.
            vector<KeyedChange, MemoryId::ID_VECTOR> keyed;
            for (uint32_t index = 0; index < changes.size(); ++index)
            {
                const StringID key = changes[index].getFirstIdRedirect().from;
                if (!key.isValid())
                    continue; // no redirect: never chosen
                uint32_t at = keyed.size();
                while (at > 0 && keyed[at - 1].key > key.GetValue())
                    --at;
                keyed.insert(keyed.begin() + at, KeyedChange{key.GetValue(), index});
            }
            // Banks after the sixth keep their defaults.
            for (uint32_t first = 0; first < keyed.size() && m_bankPartCount < kMaxBankParts;)
            {
                uint32_t end = first + 1;
                while (end < keyed.size() && keyed[end].key == keyed[first].key)
                    ++end;
                const uint32_t n = end - first;
                // k = n keeps the default: each of the n + 1 outcomes has the same chance.
                const uint32_t k = Seeder::GetUnseededU32(0, n + 1);
                strRandomAnimBankPart& part = m_bankParts[m_bankPartCount++];
                const BankIdChange& chosen = changes[keyed[first + (k < n ? k : 0)].index];
                part.bankId = chosen.getFirstIdRedirect().from;
                part.bankIdChange = k < n ? chosen.getName() : StringID::InvalidId;
                part.animComponent = m_animComponent;
                first = end;
            }
        }

        if (const RandomAnimBankChangeComponent_Template* componentTemplate = getTemplate())
            componentTemplate->pickPatchesToRemove(m_patchesToRemove);
        else
            m_patchesToRemove.clear();
    }

    void RandomAnimBankChangeComponent::applyBankChanges()
    {
        if (m_animComponent == nullptr)
            return;
        if (m_bankPartCount != 0)
        {
            SubAnimSet* set = m_animComponent->getSubAnimSet();
            set->clearBankIdChange();
            // A name the set's template does not list adds nothing.
            for (uint32_t i = 0; i < m_bankPartCount && i < kMaxBankParts; ++i)
            {
                if (m_bankParts[i].bankIdChange.isValid())
                    set->addBankIdChange(m_bankParts[i].bankIdChange);
            }
        }
        m_animComponent->clearPatchChanges();

        const RandomAnimBankChangeComponent_Template* componentTemplate = getTemplate();
        for (uint32_t i = 0; i < m_patchesToRemove.size();)
        {
            strRandomPatchName& patch = m_patchesToRemove[i];
            bool listed = !patch.patchName.isValid();
            if (componentTemplate != nullptr)
            {
                for (const RandomAnimBankChangeComponent_Template::tplRandomPatchNames& entry :
                     componentTemplate->getPatchNamesCanBeRemoved())
                    listed = listed || entry.patchName == patch.patchName;
            }
            if (!listed)
            {
                // The template no longer lists it: forgotten, not applied.
                m_patchesToRemove.removeAt(i);
                continue;
            }
            patch.owner = componentTemplate;
            m_animComponent->setPatchChange(patch.patchName, StringID::InvalidId);
            ++i;
        }
    }

    void RandomAnimBankChangeComponent_Template::tplRandomPatchNames::Serialize(CSerializerObject* serializer,
                                                                               uint32_t flags)
    {
        serializer->SerializeField("patchName", patchName, flags);
        serializer->SerializeField("probability", probability, flags);
    }

    void RandomAnimBankChangeComponent_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(SuperClass::GetClassNameStatic());
        serializer->Serialize("patchNamesCanBeRemoved", m_patchNamesCanBeRemoved, flags);
    }

    ActorComponent* RandomAnimBankChangeComponent_Template::createComponent() const
    {
        return new (MemoryId::ID_COMPONENTS) RandomAnimBankChangeComponent;
    }

    void RandomAnimBankChangeComponent_Template::pickPatchesToRemove(RandomAnimBankChangeComponent::PatchList& out) const
    {
        out.clear();
        const Seeder& seeder = *Seeder::getSharedSeeder();
        for (const tplRandomPatchNames& entry : m_patchNamesCanBeRemoved)
        {
            // One draw per entry whatever its probability, so the sequence does not depend on them.
            const float r = seeder.GetFloat(0.0f, 100.0f);
            if (r <= entry.probability)
                out.push_back(strRandomPatchName{entry.patchName, this});
        }
    }
}
