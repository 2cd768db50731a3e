#include "animation/AnimPatchBank.h"

#include "animation/AnimSkeleton.h"
#include "animation/AnimSkeletonResource.h"
#include "animation/AnimTemplate.h"
#include "core/serialize/ArchiveLinkTable.h"
#include "core/serialize/Versioning.h"
#include "files/resource/ResourceID.h"

namespace TYG
{
    namespace
    {
        /// The skeleton resource behind id, or null when there is none or it is of another kind.
        AnimSkeletonResource* skeletonResourceOf(const ResourceID& id)
        {
            Resource* resource = id.getResource();
            if (resource == nullptr || resource->getType() != ResourceType_AnimSkeleton)
                return nullptr;
            return static_cast<AnimSkeletonResource*>(resource);
        }
    }

    AnimPatchBank::~AnimPatchBank()
    {
        clear();
    }

    void AnimPatchBank::clear()
    {
        for (AnimTemplate* animTemplate : m_templates)
            delete animTemplate;
        m_templates.clear();
    }

    bool AnimPatchBank::serialize(ArchiveMemory& archive)
    {
        if (!archive.isReading())
        {
            write(archive);
            return true;
        }
        m_linkTable = nullptr;
        if (read(archive))
            return true;
        clear();
        m_templateNameToIndex.clear();
        archive.setError();
        return false;
    }

    void AnimPatchBank::write(ArchiveMemory& archive)
    {
        uint32_t version = Versioning::animPatchBankVer;
        archive.serialize(version);
        ArchiveMemory::registerLinkTarget(archive, this);
        archive.serialize(m_reservedFloat);
        m_templateNameToIndex.serialize(archive);
        uint32_t count = static_cast<uint32_t>(m_templates.size());
        archive.serialize(count);
        for (AnimTemplate* animTemplate : m_templates)
            animTemplate->serialize(archive);
    }

    bool AnimPatchBank::read(ArchiveMemory& archive)
    {
        clear();
        m_templateNameToIndex.clear();
        // Another version is read with this layout all the same.
        ArchiveMemory::serializeAndCheck(archive, Versioning::animPatchBankVer);
        ArchiveMemory::registerLinkTarget(archive, this);
        m_linkTable = archive.getLinker();
        archive.serialize(m_reservedFloat);
        m_templateNameToIndex.serialize(archive);
        uint32_t count = 0;
        archive.serialize(count);
        if (archive.hasError() || m_linkTable == nullptr ||
            uint64_t(count) * AnimTemplate::kMinRecordSize > archive.getRemaining() || !m_templates.reserve(count))
            return false;
        for (uint32_t i = 0; i < count; ++i)
        {
            AnimTemplate* animTemplate = new (MemoryId::ID_ANIMATION) AnimTemplate();
            if (animTemplate == nullptr)
                return false;
            if (!m_templates.push_back(animTemplate))
            {
                delete animTemplate;
                return false;
            }
            if (!animTemplate->serialize(archive))
                return false;
        }
        // The sub-animation set picks templates through this table.
        for (uint32_t i = 0; i < m_templateNameToIndex.size(); ++i)
        {
            const int32_t index = m_templateNameToIndex.getAt(i);
            if (index < 0 || uint32_t(index) >= count)
                return false;
        }
        return true;
    }

    bool AnimPatchBank::postSerialize()
    {
        const ArchiveMemory::LinkTable* table = m_linkTable;
        m_linkTable = nullptr;
        bool ok = table != nullptr;
        for (uint64_t i = 0; ok && i < m_templates.size(); ++i)
            ok = m_templates[i]->resolveLinks(*this, static_cast<uint32_t>(i), *table);
        if (!ok)
        {
            clear();
            m_templateNameToIndex.clear();
        }
        return ok;
    }

    void AnimPatchBank::onLoaded(const Path&, const Platform&, bool)
    {
        for (AnimTemplate* animTemplate : m_templates)
            animTemplate->resetBoneIndices();
    }

    bool AnimPatchBank::canBindSkeleton(const ResourceID& id) const
    {
        if (!m_boundSkeletonId.isValid())
            return true;
        return isBoundToSkeleton(id);
    }

    bool AnimPatchBank::isBoundToSkeleton(const ResourceID& id) const
    {
        const Resource* resource = id.getResource();
        return resource != nullptr && m_boundSkeletonId == resource->getPath().getStringID();
    }

    void AnimPatchBank::bindSkeleton(const ResourceID& id, bool force)
    {
        if (!force && isBoundToSkeleton(id))
            return;
        AnimSkeletonResource* resource = skeletonResourceOf(id);
        const AnimSkeleton* skeleton = resource != nullptr ? resource->getOwnerData() : nullptr;
        if (skeleton == nullptr)
            return;
        for (AnimTemplate* animTemplate : m_templates)
            animTemplate->bindToSkeleton(*skeleton);
        m_boundSkeletonId = resource->getPath().getStringID();
    }
}
