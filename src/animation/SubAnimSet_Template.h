#pragma once

#include "animation/AnimResourcePackage.h"
#include "animation/BankIdChange.h"
#include "animation/SubAnim_Template.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/KeyArray.h"
#include "core/containers/Map.h"
#include "core/containers/SafeArray.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class ResourceContainer;

    /// The shared half of a sub-animation set: the sub-animations, bank id changes and
    /// resource package of a component template, common to every actor built from it.
    class SubAnimSet_Template
    {
    public:
        using SubAnimList = vector<SubAnim_Template, MemoryId::ID_VECTOR>;
        using BankIdChangeList = vector<BankIdChange, MemoryId::ID_VECTOR>;
        /// Indices into the bank id change list, in the order they were made active.
        using ActiveBankIdChanges = SafeArray<uint32_t, 8, MemoryId::ID_SAFE_ARRAY>;
        /// Patch template id -> replacement template id.
        using PatchRedirectMap = map<StringID, StringID>;

        /// Registers the package with the actor template's container and builds the name tables.
        void onTemplateLoaded(ResourceContainer& container);
        /// Releases the storage of the run-time tables.
        void onTemplateDelete();
        /// Resolves the sub-animations' tracks and play ranges in order, stopping at the first
        /// whose track is not loaded; the next call starts again from the first.
        bool resolveMarkers();

        /// -1 when the name is unknown (or the template was not loaded).
        int32_t getBankIdChangeIndex(const StringID& name) const;
        /// The first active change that knows bankId replaces it; no chaining.
        bool applyBankIdChanges(const ActiveBankIdChanges& active, StringID& bankId) const;
        /// Replaces templateId by its redirect when the map has one.
        static bool redirectPatch(const PatchRedirectMap& map, StringID& templateId);

        SubAnimList& getSubAnimList() { return m_subAnimList; }
        const SubAnimList& getSubAnimList() const { return m_subAnimList; }
        BankIdChangeList& getBankIdChangeList() { return m_bankIdChangeList; }
        const BankIdChangeList& getBankIdChangeList() const { return m_bankIdChangeList; }
        AnimResourcePackage& getAnimResourcePackage() { return m_package; }
        const AnimResourcePackage& getAnimResourcePackage() const { return m_package; }
        const KeyArray<int32_t>& getNameToSubAnim() const { return m_nameToSubAnim; }
        bool ignoreTexturesLoading() const { return m_ignoreTexturesLoading; }
        void setIgnoreTexturesLoading(bool ignore) { m_ignoreTexturesLoading = ignore; }
        bool markerResolded() const { return m_markerResolded; }

        /// subAnimList, bankIdChangeList, package, ignoreTexturesLoading.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        SubAnimList m_subAnimList;
        BankIdChangeList m_bankIdChangeList;
        AnimResourcePackage m_package;
        KeyArray<int32_t> m_nameToSubAnim;     // friendly name -> index in m_subAnimList
        KeyArray<int32_t> m_bankIdChangeIndex; // change name -> index in m_bankIdChangeList
        bool m_ignoreTexturesLoading = false;  // banks go to a private container nothing loads
        bool m_markerResolded = false;         // every sub-animation has its track and range
    };
}
