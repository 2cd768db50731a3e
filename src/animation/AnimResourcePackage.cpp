#include "animation/AnimResourcePackage.h"

#include "animation/AnimSkeletonResource.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackResource.h"
#include "core/serialize/CSerializerObject.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"
#include "render/GFXMaterial.h"
#include "render/GFXMaterialShaderManager.h"

namespace TYG
{
    namespace
    {
        bool isDone(const AnimResourcePackage::NameList& done, const StringID& name)
        {
            for (const StringID& id : done)
            {
                if (id == name)
                    return true;
            }
            return false;
        }

        AnimTrack* trackOf(const ResourceID& id)
        {
            if (!id.isValid())
                return nullptr;
            Resource* resource = id.getResource();
            if (resource->getType() != ResourceType_AnimTrack)
                return nullptr;
            return static_cast<AnimTrackResource*>(resource)->getTrack();
        }
    }

    void AnimResourcePackage::onLoaded(ResourceContainer& container)
    {
        m_globalBoundingBox.invalidate();
        if (!m_skeletonPath.isEmpty())
            m_skeletonResource = container.addResource(ResourceType_AnimSkeleton, m_skeletonPath);
        for (const AnimPathAABB& track : m_animPathAABB)
        {
            const ResourceID id = container.addResource(ResourceType_AnimTrack, track.path);
            m_tracks.set(track.name.GetValue(), id);
            const Vec2d& min = track.box.getMin();
            const Vec2d& max = track.box.getMax();
            m_globalBoundingBox.grow(AABB(Vec2d(min.x(), -max.y()), Vec2d(max.x(), -min.y())));
        }
    }

    void AnimResourcePackage::loadTextureBanks(ResourceContainer& container, BankTable& bankTable,
                                               NameList& done) const
    {
        makeTextureBanks(&container, bankTable, done);
    }

    void AnimResourcePackage::findTextureBanks(BankTable& bankTable, NameList& done) const
    {
        makeTextureBanks(nullptr, bankTable, done);
    }

    void AnimResourcePackage::makeTextureBanks(ResourceContainer* container, BankTable& bankTable,
                                               NameList& done) const
    {
        ResourceManager* manager = ResourceManager::getptr();
        for (const TextureBankPath& bank : m_textureBankPath)
        {
            if (bank.path.isEmpty() || isDone(done, bank.name))
                continue;
            TextureBankResourceID entry;
            if (container != nullptr)
                entry.patchBank = container->addResource(ResourceType_AnimPatchBank, bank.path);
            else if (manager != nullptr)
                entry.patchBank = manager->getResource(bank.path, ResourceType_AnimPatchBank);
            entry.material = new (MemoryId::ID_ANIMATION) GFX_MATERIAL;
            entry.material->getTextureSet().loadTextures(bank.textureSet);
            if (!bank.shaderPath.isEmpty())
                entry.material->setShaderTemplate(GFXMaterialShaderManager::getInstance().requestShader(bank.shaderPath));
            if (container != nullptr)
                entry.material->fillResContainer(container);
            // A name can reach the table again only through a new pass: its old material is
            // the caller's to have destroyed first.
            bankTable.set(bank.name.GetValue(), entry);
            done.push_back(bank.name);
        }
    }

    void AnimResourcePackage::restoreBankShaders(BankTable& bankTable, NameList& done) const
    {
        GFXMaterialShaderManager& shaders = GFXMaterialShaderManager::getInstance();
        for (const TextureBankPath& bank : m_textureBankPath)
        {
            if (isDone(done, bank.name))
                continue;
            const int32_t index = bankTable.find(bank.name.GetValue());
            if (index >= 0)
            {
                GFX_MATERIAL* material = bankTable.getAt(static_cast<uint32_t>(index)).material;
                if (material != nullptr)
                {
                    shaders.releaseShader(material->getShaderTemplate());
                    material->setShaderTemplate(shaders.requestShader(bank.shaderPath));
                }
            }
            done.push_back(bank.name);
        }
    }

    bool AnimResourcePackage::getTrackResource(const StringID& name, ResourceID& out) const
    {
        const int32_t index = m_tracks.find(name.GetValue());
        if (index < 0)
            return false;
        out = m_tracks.getAt(static_cast<uint32_t>(index));
        return out.isValid();
    }

    AnimTrack* AnimResourcePackage::getTrack(const StringID& name) const
    {
        ResourceID id;
        return getTrackResource(name, id) ? trackOf(id) : nullptr;
    }

    AnimSkeleton* AnimResourcePackage::getSkeleton() const
    {
        if (!m_skeletonResource.isValid())
            return nullptr;
        Resource* resource = m_skeletonResource.getResource();
        if (resource->getType() != ResourceType_AnimSkeleton)
            return nullptr;
        return static_cast<AnimSkeletonResource*>(resource)->getOwnerData();
    }

    bool AnimResourcePackage::tracksUsesAlpha() const
    {
        for (uint32_t i = 0; i < m_tracks.size(); ++i)
        {
            const AnimTrack* track = trackOf(m_tracks.getAt(i));
            if (track != nullptr && (track->m_flags & 1u) != 0)
                return true;
        }
        return false;
    }

    bool AnimResourcePackage::tracksUsesScissor() const
    {
        for (uint32_t i = 0; i < m_tracks.size(); ++i)
        {
            const AnimTrack* track = trackOf(m_tracks.getAt(i));
            if (track != nullptr && track->m_scissor.isValid())
                return true;
        }
        return false;
    }

    void AnimResourcePackage::mergeTextureBankPaths(const TextureBankPathList& other)
    {
        TextureBankPathList merged = other;
        for (const TextureBankPath& own : m_textureBankPath)
        {
            bool known = false;
            for (const TextureBankPath& theirs : other)
                known = known || theirs.name == own.name;
            if (!known)
                merged.push_back(own);
        }
        m_textureBankPath = merged;
    }

    void AnimResourcePackage::freeTracks() { m_tracks = KeyArray<ResourceID>(); }

    void AnimResourcePackage::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializePath(nullptr, m_skeletonPath);
        serializer->Serialize(nullptr, m_textureBankPath, flags);
        serializer->Serialize(nullptr, m_animPathAABB, flags);
        serializer->serializeBool(nullptr, m_reservedFlag1);
        serializer->serializeBool(nullptr, m_reservedFlag0);
        serializer->serializeBool(nullptr, m_reservedFlag2);
        serializer->CloseObjectGroup<AnimResourcePackage>();
    }
}
