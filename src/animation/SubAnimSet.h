#pragma once

#include "animation/AnimResourcePackage.h"
#include "animation/SubAnimSet_Template.h"
#include "animation/SubAnim_Template.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/KeyArray.h"
#include "core/containers/Map.h"
#include "core/containers/SafeArray.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class AnimSkeleton;
    class AnimTemplate;
    class AnimTrack;
    class CSerializerObject;
    class GFX_MATERIAL;
    class ResourceContainer;
    class String8;
    class SubAnim;
    struct TemplateRef;

    /// Everything one animated object can play and draw: the template's sub-animations and
    /// package, plus the object's own, with the loaded texture banks and the active bank and
    /// patch redirects. Every operation that consults the template needs setTemplate first.
    class SubAnimSet
    {
    public:
        using SubAnimList = SubAnimSet_Template::SubAnimList;
        using ActiveBankIdChanges = SubAnimSet_Template::ActiveBankIdChanges;
        using PatchRedirectMap = SubAnimSet_Template::PatchRedirectMap;
        using BankTable = AnimResourcePackage::BankTable;

        SubAnimSet() = default;
        ~SubAnimSet();
        SubAnimSet(const SubAnimSet&) = delete;
        SubAnimSet& operator=(const SubAnimSet&) = delete;

        // ---- Set-up, in the order the owning component calls them when its actor loads.
        /// clear(), then one shared handle per template sub-animation: index i is the
        /// template's index i.
        void setTemplate(SubAnimSet_Template* subAnimTemplate);
        /// Passed to every handle when it differs by 0.00001 or more from the last value.
        void setSyncOffset(float value);
        /// Registers the own package with the container and loads the banks, own ones first.
        void loadResources(ResourceContainer& container);
        /// The own package's tracks as whole looped sub-animations, then the own list.
        void addOwnSubAnims();
        /// A non-empty path replaces every bank's shader; an empty one gives each its own back.
        void setShaderOverride(const Path& path);

        // ---- Readiness.
        bool isResolved() const;
        bool resolveMarkers();
        /// Binds every loaded patch bank to the skeleton; false at the first bank bound to
        /// another skeleton unless forced. False too when no package names a skeleton.
        bool validatePatchBanks(bool force);
        bool isValidPatchBank() const { return m_validPatchBank; }

        // ---- Sub-animations.
        uint32_t getSubAnimCount() const { return m_subAnims.size(); }
        /// Null outside [0, count).
        SubAnim* getSubAnim(int32_t index) const;
        /// The template's sub-animation first, then the object's own; -1 when neither.
        int32_t getSubAnimIndex(const StringID& name) const;
        SubAnim* getSubAnim(const StringID& name) const { return getSubAnim(getSubAnimIndex(name)); }
        /// Takes ownership of the handle (memory id 7).
        void addSubAnim(SubAnim* handle);
        /// A looped sub-animation owning its template; -1 frames stand for the track's ends.
        void addSubAnimFromPath(const Path& path, const StringID& name, int32_t startFrame, int32_t stopFrame);

        // ---- Resources: the object's own package first, then the template's.
        AnimSkeleton* getSkeleton() const;
        ResourceID getSkeletonResource() const;
        AnimTrack* getTrack(const StringID& name) const;
        bool tracksUsesAlpha() const;
        bool tracksUsesScissor() const;
        bool fillGlobalBoundingBox(AABB& box) const;

        // ---- Texture banks and patch templates.
        /// False, out unchanged, for an unknown bank; false too, out copied, when the entry has
        /// no material, no texture in slot 0 or no patch bank.
        bool getTextureBank(const StringID& bankName, TextureBankResourceID& out) const;
        bool getAnimTemplate(const TemplateRef& ref, AnimTemplate*& out) const;
        bool getAnimTemplateAndMaterial(const TemplateRef& ref, AnimTemplate*& out, GFX_MATERIAL*& material) const;
        /// Destroys the materials and rebuilds the table from resources already registered.
        void rebuildTextureBanks();
        const BankTable& getNameToBank() const { return m_nameToBank; }

        // ---- Bank and patch changes.
        /// Appends the template's change of that name (also when already active); an unknown
        /// name changes nothing.
        void addBankIdChange(const StringID& name);
        /// Leaves the changed flag alone.
        void clearBankIdChange() { m_currentBankIdChange.clear(); }
        bool bankChanged() const { return m_bankChanged; }
        void resetBankChanged() { m_bankChanged = false; }
        const ActiveBankIdChanges& getCurrentBankIdChange() const { return m_currentBankIdChange; }
        /// Replaces the patch redirects by a copy of the map.
        void setPatchChangeMap(const PatchRedirectMap& map);

        // ---- Checks.
        /// False when a track of either package is missing or does not have one bone list per
        /// skeleton bone (message: that track's path), or when there is no skeleton (no message).
        bool checkTracksMatchSkeleton(String8& message) const;
        bool checkData(String8* message = nullptr) const;

        /// Frees the handles and the materials, forgets the template and the active changes,
        /// and destroys the private container. Name tables and packages stay.
        void clear();

        /// Null until setTemplate.
        SubAnimSet_Template* getTemplate() const { return m_template; }
        AnimResourcePackage& getAnimResourcePackage() { return m_package; }
        const AnimResourcePackage& getAnimResourcePackage() const { return m_package; }
        AnimResourcePackage* getAnimResourcePackagePtr() { return &m_package; }
        SubAnimList& getSubAnimList() { return m_subAnimList; }
        const SubAnimList& getSubAnimList() const { return m_subAnimList; }
        /// Null unless the template asked for texture banks that are not loaded.
        const ResourceContainer* getPrivateContainer() const { return m_privateContainer; }

        /// package, subAnimList.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        void destroyMaterials();
        bool findTemplate(const TemplateRef& ref, AnimTemplate*& out, GFX_MATERIAL** material) const;

        SubAnimList m_subAnimList;        // the object's own, from scene data
        AnimResourcePackage m_package;    // the object's own, from scene data
        ActiveBankIdChanges m_currentBankIdChange;
        PatchRedirectMap m_patchRedirect;
        bool m_bankChanged = true;
        KeyArray<int32_t> m_nameToSubAnim; // own friendly name -> index in m_subAnims
        SubAnimSet_Template* m_template = nullptr; // shared, not owned
        vector<SubAnim*, MemoryId::ID_VECTOR> m_subAnims; // owned; the template's first
        SafeArray<uint32_t, 8, MemoryId::ID_SAFE_ARRAY> m_ownSubAnimIndices;
        BankTable m_nameToBank; // the set owns the materials
        Path m_shaderOverridePath;
        float m_syncOffset = 0.0f;
        bool m_ownMarkersResolved = false;
        bool m_validPatchBank = false;
        ResourceContainer* m_privateContainer = nullptr; // owned
    };
}
