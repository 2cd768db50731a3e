#include "render/GFXMaterialTextureSet.h"

#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"
#include "render/GFXMaterialTexturePathSet.h"
#include "render/Texture.h"

namespace TYG
{
    namespace
    {
        void addUser(const ResourceID& id)
        {
            if (!id.isValid())
                return;
            if (ResourceManager* manager = ResourceManager::getptr())
                manager->addLogicClient(id);
        }

        void releaseUser(const ResourceID& id)
        {
            if (!id.isValid())
                return;
            if (ResourceManager* manager = ResourceManager::getptr())
                manager->releaseLogicClient(id);
        }
    }

    GFXMaterialTextureSet::GFXMaterialTextureSet(const GFXMaterialTextureSet& other)
        : m_extraResourceID(other.m_extraResourceID)
    {
        for (uint32_t i = 0; i < kSlotCount; ++i)
        {
            m_textures[i] = other.m_textures[i];
            addUser(m_textures[i]);
        }
    }

    GFXMaterialTextureSet& GFXMaterialTextureSet::operator=(const GFXMaterialTextureSet& other)
    {
        if (this == &other)
            return *this;
        // Take the source's users before giving ours back: the two may share a resource whose
        // last user is ours.
        for (uint32_t i = 0; i < kSlotCount; ++i)
            addUser(other.m_textures[i]);
        releaseTextures();
        for (uint32_t i = 0; i < kSlotCount; ++i)
            m_textures[i] = other.m_textures[i];
        m_extraResourceID = other.m_extraResourceID;
        return *this;
    }

    GFXMaterialTextureSet::~GFXMaterialTextureSet()
    {
        releaseTextures();
    }

    ResourceID GFXMaterialTextureSet::getTextureResID(uint32_t subId) const
    {
        return subId < kSlotCount ? m_textures[subId] : ResourceID();
    }

    Texture* GFXMaterialTextureSet::getTexture(uint32_t subId) const
    {
        Resource* resource = getTextureResID(subId).getResource();
        if (resource == nullptr || resource->getType() != ResourceType_Texture)
            return nullptr;
        return static_cast<Texture*>(resource);
    }

    void GFXMaterialTextureSet::setTexture(uint32_t subId, Texture* texture)
    {
        if (subId >= kSlotCount)
            return;
        setTextureResID(subId, ResourceID(texture));
    }

    void GFXMaterialTextureSet::setTextureResID(uint32_t subId, const ResourceID& id)
    {
        if (subId >= kSlotCount)
            return;
        addUser(id);
        releaseUser(m_textures[subId]);
        m_textures[subId] = id;
    }

    void GFXMaterialTextureSet::loadTextures(const GFXMaterialTexturePathSet& paths)
    {
        releaseTextures();
        ResourceManager* manager = ResourceManager::getptr();
        if (manager == nullptr)
            return;
        for (uint32_t i = 0; i < kSlotCount; ++i)
        {
            const Path& path = paths.getTexturePath(i);
            if (!path.isEmpty())
                m_textures[i] = manager->newResource(ResourceType_Texture, path);
        }
    }

    void GFXMaterialTextureSet::releaseTextures()
    {
        for (ResourceID& id : m_textures)
        {
            releaseUser(id);
            id.invalidate();
        }
    }

    void GFXMaterialTextureSet::fillResContainer(ResourceContainer* container) const
    {
        if (container == nullptr)
            return;
        for (const ResourceID& id : m_textures)
            if (id.isValid())
                container->addResourceID(id);
    }

    void GFXMaterialTextureSet::cleanResContainer(ResourceContainer* container) const
    {
        if (container == nullptr)
            return;
        for (const ResourceID& id : m_textures)
            if (id.isValid())
                container->removeResource(id);
    }

    bool GFXMaterialTextureSet::hasValidResource() const
    {
        for (const ResourceID& id : m_textures)
            if (id.isValid())
                return true;
        return false;
    }

    bool GFXMaterialTextureSet::operator==(const GFXMaterialTextureSet& other) const
    {
        for (uint32_t i = 0; i < kSlotCount; ++i)
            if (m_textures[i] != other.m_textures[i])
                return false;
        return m_extraResourceID == other.m_extraResourceID;
    }
}
