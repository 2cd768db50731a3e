#include "animation/SubAnimSet.h"

#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchBankResource.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimTrack.h"
#include "animation/SubAnim.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/String8.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"
#include "render/GFXMaterial.h"
#include "render/GFXMaterialShaderManager.h"

namespace TYG
{
    namespace
    {
        constexpr float kFrameStep = 1.0f / 60.0f;
        constexpr float kSyncOffsetEpsilon = 0.00001f;

        AnimPatchBank* patchBankOf(const ResourceID& id)
        {
            Resource* resource = id.getResource();
            if (resource == nullptr || resource->getType() != ResourceType_AnimPatchBank)
                return nullptr;
            return static_cast<AnimPatchBankResource*>(resource)->getOwnerData();
        }

        void destroyMaterial(GFX_MATERIAL* material)
        {
            GFXMaterialShaderManager::getInstance().releaseShader(material->getShaderTemplate());
            delete material;
        }
    }

    SubAnimSet::~SubAnimSet() { clear(); }

    void SubAnimSet::setTemplate(SubAnimSet_Template* subAnimTemplate)
    {
        clear();
        m_template = subAnimTemplate;
        if (m_template == nullptr)
            return;
        for (SubAnim_Template& shared : m_template->getSubAnimList())
        {
            SubAnim* handle = new (MemoryId::ID_ANIMATION) SubAnim;
            handle->setTemplate(&shared);
            m_subAnims.push_back(handle);
        }
    }

    void SubAnimSet::setSyncOffset(float value)
    {
        const float delta = value - m_syncOffset;
        if (delta < kSyncOffsetEpsilon && delta > -kSyncOffsetEpsilon)
            return;
        m_syncOffset = value;
        for (SubAnim* handle : m_subAnims)
            handle->setSyncOffset(value);
    }

    void SubAnimSet::loadResources(ResourceContainer& container)
    {
        m_package.onLoaded(container);
        ResourceContainer* bankContainer = &container;
        if (m_template != nullptr && m_template->ignoreTexturesLoading())
        {
            if (m_privateContainer == nullptr)
            {
                m_privateContainer = new (MemoryId::ID_ANIMATION) ResourceContainer;
                if (ResourceManager* manager = ResourceManager::getptr())
                    manager->registerResourceContainer(m_privateContainer, "Dummy");
            }
            bankContainer = m_privateContainer;
        }
        // A second load replaces the entries: the materials of the first would be lost.
        destroyMaterials();
        AnimResourcePackage::NameList done;
        m_package.loadTextureBanks(*bankContainer, m_nameToBank, done);
        if (m_template != nullptr)
            m_template->getAnimResourcePackage().loadTextureBanks(*bankContainer, m_nameToBank, done);
    }

    void SubAnimSet::addOwnSubAnims()
    {
        for (const AnimPathAABB& track : m_package.getAnimPathAABB())
            addSubAnimFromPath(track.path, track.name, -1, -1);
        for (SubAnim_Template& own : m_subAnimList)
        {
            SubAnim* handle = new (MemoryId::ID_ANIMATION) SubAnim;
            handle->setTemplate(&own);
            addSubAnim(handle);
        }
    }

    void SubAnimSet::setShaderOverride(const Path& path)
    {
        GFXMaterialShaderManager& shaders = GFXMaterialShaderManager::getInstance();
        if (!path.isEmpty())
        {
            for (uint32_t i = 0; i < m_nameToBank.size(); ++i)
            {
                GFX_MATERIAL* material = m_nameToBank.getAt(i).material;
                if (material == nullptr)
                    continue;
                shaders.releaseShader(material->getShaderTemplate());
                material->setShaderTemplate(shaders.requestShader(path));
            }
        }
        else if (!m_shaderOverridePath.isEmpty())
        {
            AnimResourcePackage::NameList done;
            m_package.restoreBankShaders(m_nameToBank, done);
            if (m_template != nullptr)
                m_template->getAnimResourcePackage().restoreBankShaders(m_nameToBank, done);
        }
        m_shaderOverridePath = path;
    }

    bool SubAnimSet::isResolved() const
    {
        if (m_template == nullptr)
            return false;
        if (m_ownSubAnimIndices.empty())
            return m_template->markerResolded();
        return m_template->markerResolded() && m_ownMarkersResolved;
    }

    bool SubAnimSet::resolveMarkers()
    {
        if (m_template == nullptr)
            return m_ownMarkersResolved = false;
        m_ownMarkersResolved = m_template->markerResolded() || m_template->resolveMarkers();
        for (uint32_t i = 0; i < m_ownSubAnimIndices.size() && m_ownMarkersResolved; ++i)
        {
            const SubAnim* handle = m_subAnims[m_ownSubAnimIndices[i]];
            m_ownMarkersResolved = handle->getTemplate() != nullptr && handle->getTemplate()->resolveTrack() != nullptr;
        }
        return m_ownMarkersResolved;
    }

    bool SubAnimSet::validatePatchBanks(bool force)
    {
        const ResourceID skeleton = getSkeletonResource();
        // The banks record the skeleton by its resource's path: without one there is nothing to
        // bind to, and a bank is not declared valid against no skeleton.
        if (!skeleton.isValid())
            return m_validPatchBank = false;
        for (uint32_t i = 0; i < m_nameToBank.size(); ++i)
        {
            AnimPatchBank* bank = patchBankOf(m_nameToBank.getAt(i).patchBank);
            if (bank == nullptr)
                continue;
            if (!force && !bank->canBindSkeleton(skeleton))
                return m_validPatchBank = false;
            if (force || !bank->isBoundToSkeleton(skeleton))
                bank->bindSkeleton(skeleton, force);
        }
        return m_validPatchBank = true;
    }

    SubAnim* SubAnimSet::getSubAnim(int32_t index) const
    {
        if (index < 0 || static_cast<uint32_t>(index) >= m_subAnims.size())
            return nullptr;
        return m_subAnims[static_cast<uint32_t>(index)];
    }

    int32_t SubAnimSet::getSubAnimIndex(const StringID& name) const
    {
        const uint32_t count = m_subAnims.size();
        if (m_template != nullptr)
        {
            const KeyArray<int32_t>& names = m_template->getNameToSubAnim();
            const int32_t at = names.find(name.GetValue());
            if (at >= 0)
            {
                const int32_t index = names.getAt(static_cast<uint32_t>(at));
                if (index >= 0 && static_cast<uint32_t>(index) < count)
                    return index;
            }
        }
        const int32_t at = m_nameToSubAnim.find(name.GetValue());
        if (at >= 0)
        {
            const int32_t index = m_nameToSubAnim.getAt(static_cast<uint32_t>(at));
            if (index >= 0 && static_cast<uint32_t>(index) < count)
                return index;
        }
        return -1;
    }

    void SubAnimSet::addSubAnim(SubAnim* handle)
    {
        if (handle == nullptr)
            return;
        const uint32_t index = m_subAnims.size();
        m_subAnims.push_back(handle);
        m_ownSubAnimIndices.push_back(index);
        if (handle->getTemplate() != nullptr)
            m_nameToSubAnim.set(handle->getFriendlyName().GetValue(), static_cast<int32_t>(index));
        m_ownMarkersResolved = false;
    }

    void SubAnimSet::addSubAnimFromPath(const Path& path, const StringID& name, int32_t startFrame, int32_t stopFrame)
    {
        SubAnim_Template* owned = new (MemoryId::ID_ANIMATION) SubAnim_Template;
        owned->setAnimPath(path);
        owned->setFriendlyName(name);
        owned->setIsLooped(true);
        owned->setStart(static_cast<float>(startFrame) * kFrameStep);
        owned->setStop(static_cast<float>(stopFrame) * kFrameStep);
        SubAnim* handle = new (MemoryId::ID_ANIMATION) SubAnim;
        handle->setInternalTemplate(owned);
        addSubAnim(handle);
    }

    AnimSkeleton* SubAnimSet::getSkeleton() const
    {
        if (AnimSkeleton* own = m_package.getSkeleton())
            return own;
        return m_template != nullptr ? m_template->getAnimResourcePackage().getSkeleton() : nullptr;
    }

    ResourceID SubAnimSet::getSkeletonResource() const
    {
        if (m_package.getSkeletonResource().isValid() || m_template == nullptr)
            return m_package.getSkeletonResource();
        return m_template->getAnimResourcePackage().getSkeletonResource();
    }

    AnimTrack* SubAnimSet::getTrack(const StringID& name) const
    {
        if (AnimTrack* own = m_package.getTrack(name))
            return own;
        return m_template != nullptr ? m_template->getAnimResourcePackage().getTrack(name) : nullptr;
    }

    bool SubAnimSet::tracksUsesAlpha() const
    {
        return m_package.tracksUsesAlpha() ||
               (m_template != nullptr && m_template->getAnimResourcePackage().tracksUsesAlpha());
    }

    bool SubAnimSet::tracksUsesScissor() const
    {
        return m_package.tracksUsesScissor() ||
               (m_template != nullptr && m_template->getAnimResourcePackage().tracksUsesScissor());
    }

    bool SubAnimSet::fillGlobalBoundingBox(AABB& box) const
    {
        box = m_package.getGlobalBoundingBox();
        if (m_template != nullptr)
        {
            const AABB& shared = m_template->getAnimResourcePackage().getGlobalBoundingBox();
            if (shared.isValid())
            {
                if (box.isValid())
                    box.grow(shared);
                else
                    box = shared;
            }
        }
        return box.isValid();
    }

    bool SubAnimSet::getTextureBank(const StringID& bankName, TextureBankResourceID& out) const
    {
        const int32_t index = m_nameToBank.find(bankName.GetValue());
        if (index < 0)
            return false;
        out = m_nameToBank.getAt(static_cast<uint32_t>(index));
        return out.material != nullptr && out.material->getTextureResID(0).isValid() && out.patchBank.isValid();
    }

    bool SubAnimSet::findTemplate(const TemplateRef& ref, AnimTemplate*& out, GFX_MATERIAL** material) const
    {
        StringID bankId = ref.bankId;
        if (m_template != nullptr)
            m_template->applyBankIdChanges(m_currentBankIdChange, bankId);
        TextureBankResourceID entry;
        if (!getTextureBank(bankId, entry))
            return false;
        const AnimPatchBank* bank = patchBankOf(entry.patchBank);
        if (bank == nullptr)
            return false;
        StringID templateId = ref.templateId;
        SubAnimSet_Template::redirectPatch(m_patchRedirect, templateId);
        const int32_t at = bank->getTemplateNameToIndex().find(templateId.GetValue());
        if (at < 0)
            return false;
        const int32_t index = bank->getTemplateNameToIndex().getAt(static_cast<uint32_t>(at));
        if (index < 0 || static_cast<uint32_t>(index) >= bank->getTemplates().size())
            return false;
        out = bank->getTemplates()[static_cast<uint32_t>(index)];
        if (material != nullptr)
            *material = entry.material;
        return out != nullptr;
    }

    bool SubAnimSet::getAnimTemplate(const TemplateRef& ref, AnimTemplate*& out) const
    {
        return findTemplate(ref, out, nullptr);
    }

    bool SubAnimSet::getAnimTemplateAndMaterial(const TemplateRef& ref, AnimTemplate*& out,
                                                GFX_MATERIAL*& material) const
    {
        return findTemplate(ref, out, &material);
    }

    void SubAnimSet::rebuildTextureBanks()
    {
        destroyMaterials();
        m_nameToBank.clear();
        AnimResourcePackage::NameList done;
        m_package.findTextureBanks(m_nameToBank, done);
        if (m_template != nullptr)
            m_template->getAnimResourcePackage().findTextureBanks(m_nameToBank, done);
    }

    void SubAnimSet::addBankIdChange(const StringID& name)
    {
        if (m_template == nullptr)
            return;
        const int32_t index = m_template->getBankIdChangeIndex(name);
        if (index < 0)
            return;
        m_currentBankIdChange.push_back(static_cast<uint32_t>(index));
        m_bankChanged = true;
    }

    void SubAnimSet::setPatchChangeMap(const PatchRedirectMap& map) { m_patchRedirect = map; }

    bool SubAnimSet::checkTracksMatchSkeleton(String8& message) const
    {
        const AnimSkeleton* skeleton = getSkeleton();
        if (skeleton == nullptr)
            return false;
        const uint32_t boneCount = skeleton->getDefaultPose().size();
        const AnimResourcePackage* packages[2] = {
            &m_package, m_template != nullptr ? &m_template->getAnimResourcePackage() : nullptr};
        for (const AnimResourcePackage* package : packages)
        {
            if (package == nullptr)
                continue;
            for (const AnimPathAABB& entry : package->getAnimPathAABB())
            {
                const AnimTrack* track = package->getTrack(entry.name);
                if (track == nullptr || track->m_bonesLists.size() != boneCount)
                {
                    entry.path.getString(message);
                    return false;
                }
            }
        }
        return true;
    }

    bool SubAnimSet::checkData(String8*) const { return true; }

    void SubAnimSet::destroyMaterials()
    {
        for (uint32_t i = 0; i < m_nameToBank.size(); ++i)
        {
            TextureBankResourceID& entry = m_nameToBank.getAt(i);
            if (entry.material == nullptr)
                continue;
            destroyMaterial(entry.material);
            entry.material = nullptr;
        }
    }

    void SubAnimSet::clear()
    {
        for (SubAnim* handle : m_subAnims)
            delete handle;
        m_subAnims.clear();
        destroyMaterials();
        m_template = nullptr;
        m_currentBankIdChange.clear();
        m_patchRedirect.clear();
        m_bankChanged = true;
        if (m_privateContainer != nullptr)
        {
            m_privateContainer->removeFromParents();
            m_privateContainer->removeAllChildren();
            m_privateContainer->clear();
            if (ResourceManager* manager = ResourceManager::getptr())
                manager->unregisterResourceContainer(m_privateContainer);
            delete m_privateContainer;
            m_privateContainer = nullptr;
        }
    }

    void SubAnimSet::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        m_package.Serialize(serializer, flags);
        serializer->Serialize(nullptr, m_subAnimList, flags);
        serializer->CloseObjectGroup<SubAnimSet>();
    }
}
