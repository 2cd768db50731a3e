#include "files/resource/ResourceContainer.h"

#include "files/resource/Resource.h"
#include "files/resource/ResourceManager.h"

namespace TYG
{
    namespace
    {
        ResourceContainer* resolve(uint32_t id)
        {
            ResourceManager* manager = ResourceManager::getptr();
            return manager != nullptr ? manager->getContainer(id) : nullptr;
        }

        /// Removes the first entry equal to value by moving the last one into its place.
        bool removeFirstUnordered(ResourceContainer::IdList& list, uint32_t value)
        {
            for (uint64_t i = 0; i < list.size(); ++i)
            {
                if (list[i] == value)
                {
                    list.removeAtUnordered(i);
                    return true;
                }
            }
            return false;
        }

        bool contains(const ResourceContainer::IdList& list, uint32_t value)
        {
            for (uint64_t i = 0; i < list.size(); ++i)
                if (list[i] == value)
                    return true;
            return false;
        }

        /// Ready for updateLoadedState: loaded and wanted, or failed for good.
        bool isReady(const Resource& resource)
        {
            if (resource.getState() == ResourceState::LoadFailed)
                return true;
            return resource.isIdleAndLoaded() && resource.getPhysicClients() > 0;
        }
    }

    ResourceContainer::~ResourceContainer() = default;

    ResourceID ResourceContainer::addResource(uint32_t type, const Path& path)
    {
        ResourceManager* manager = ResourceManager::getptr();
        if (manager == nullptr)
            return ResourceID::Invalid;
        const ResourceID id = manager->newResource(type, path);
        if (id.isValid())
            insertResource(id);
        return id;
    }

    void ResourceContainer::addResourceID(const ResourceID& id)
    {
        ResourceManager* manager = ResourceManager::getptr();
        if (!id.isValid() || manager == nullptr)
            return;
        manager->addLogicClient(id);
        insertResource(id);
    }

    void ResourceContainer::insertResource(const ResourceID& id)
    {
        m_resources.push_back(id);
        if (ResourceManager* manager = ResourceManager::getptr())
            for (uint32_t i = 0; i < m_loadCount; ++i)
                manager->addPhysicClient(id);
        if (m_loaded && !id.getResource()->isPhysicallyLoaded())
        {
            m_loaded = false;
            invalidateParents();
        }
    }

    void ResourceContainer::invalidateParents()
    {
        for (uint64_t i = 0; i < m_parents.size(); ++i)
        {
            if (ResourceContainer* parent = resolve(m_parents[i]))
            {
                parent->m_loaded = false;
                parent->invalidateParents();
            }
        }
    }

    void ResourceContainer::removeResource(const ResourceID& id)
    {
        for (uint64_t i = 0; i < m_resources.size(); ++i)
        {
            if (m_resources[i] != id)
                continue;
            if (ResourceManager* manager = ResourceManager::getptr())
            {
                for (uint32_t n = 0; n < m_loadCount; ++n)
                    manager->releasePhysicClient(id);
                manager->releaseLogicClient(id);
            }
            m_resources.removeAtUnordered(i);
            return;
        }
    }

    void ResourceContainer::load()
    {
        m_loaded = true;
        ++m_loadCount;
        ResourceManager* manager = ResourceManager::getptr();
        for (uint64_t i = 0; i < m_resources.size(); ++i)
        {
            if (manager != nullptr)
                manager->addPhysicClient(m_resources[i]);
            if (m_loaded && !m_resources[i].getResource()->isPhysicallyLoaded())
                m_loaded = false;
        }
        for (uint64_t i = 0; i < m_children.size(); ++i)
        {
            ResourceContainer* child = resolve(m_children[i]);
            if (child == nullptr)
                continue;
            child->load();
            if (m_loaded && !child->isLoaded())
                m_loaded = false;
        }
    }

    void ResourceContainer::unload()
    {
        if (m_loadCount == 0)
            return;
        --m_loadCount;
        ResourceManager* manager = ResourceManager::getptr();
        if (manager != nullptr && m_resources.size() > 0)
            manager->releasePhysicClients(m_resources);
        for (uint64_t i = 0; i < m_children.size(); ++i)
            if (ResourceContainer* child = resolve(m_children[i]))
                child->unload();
        if (m_loaded && m_loadCount == 0)
            m_loaded = false;
    }

    void ResourceContainer::updateLoadedState()
    {
        if (m_loadCount == 0 || m_loaded)
            return;
        m_loaded = true;
        for (uint64_t i = 0; i < m_resources.size(); ++i)
        {
            if (!isReady(*m_resources[i].getResource()))
            {
                m_loaded = false;
                break;
            }
        }
        // Children are brought up to date even when a resource of ours is not ready yet.
        for (uint64_t i = 0; i < m_children.size(); ++i)
        {
            ResourceContainer* child = resolve(m_children[i]);
            if (child == nullptr)
                continue;
            child->updateLoadedState();
            if (!child->isLoaded())
            {
                m_loaded = false;
                break;
            }
        }
    }

    void ResourceContainer::addChild(ResourceContainer* child)
    {
        if (child == nullptr)
            return;
        m_children.push_back(child->m_id);
        child->m_parents.push_back(m_id);
        for (uint32_t i = 0; i < m_loadCount; ++i)
            child->load();
        if (m_loaded)
        {
            m_loaded = child->isLoaded();
            if (!m_loaded)
                invalidateParents();
        }
    }

    void ResourceContainer::removeChild(ResourceContainer* child)
    {
        if (child == nullptr)
            return;
        for (uint64_t i = 0; i < m_children.size(); ++i)
        {
            if (m_children[i] == child->m_id)
            {
                for (uint32_t n = 0; n < m_loadCount; ++n)
                    child->unload();
                m_children.removeAtUnordered(i);
                break;
            }
        }
        removeFirstUnordered(child->m_parents, m_id);
    }

    bool ResourceContainer::hasChild(const ResourceContainer* child) const
    {
        return child != nullptr && contains(m_children, child->m_id);
    }

    void ResourceContainer::removeFromParents()
    {
        while (m_parents.size() > 0)
        {
            const uint64_t before = m_parents.size();
            if (ResourceContainer* parent = resolve(m_parents[0]))
                parent->removeChild(this);
            // A parent the manager no longer knows (or one that lost its link) cannot unlink
            // us: drop its id so the loop ends.
            if (m_parents.size() == before)
                m_parents.removeAtUnordered(0);
        }
    }

    void ResourceContainer::removeAllChildren()
    {
        while (m_children.size() > 0)
        {
            const uint64_t before = m_children.size();
            if (ResourceContainer* child = resolve(m_children[0]))
                removeChild(child);
            if (m_children.size() == before)
                m_children.removeAtUnordered(0);
        }
    }

    void ResourceContainer::clear()
    {
        if (ResourceManager* manager = ResourceManager::getptr())
        {
            for (uint64_t i = 0; i < m_resources.size(); ++i)
            {
                for (uint32_t n = 0; n < m_loadCount; ++n)
                    manager->releasePhysicClient(m_resources[i]);
                manager->releaseLogicClient(m_resources[i]);
            }
        }
        for (uint64_t i = 0; i < m_children.size(); ++i)
        {
            ResourceContainer* child = resolve(m_children[i]);
            if (child == nullptr || !contains(child->m_parents, m_id))
                continue;
            for (uint32_t n = 0; n < m_loadCount; ++n)
                child->unload();
            removeFirstUnordered(child->m_parents, m_id);
        }
        m_loaded = false;
        m_resources.clear();
        m_children.clear();
    }

    void ResourceContainer::getAllResources(ResourceIDList& out) const
    {
        for (uint64_t i = 0; i < m_resources.size(); ++i)
            if (m_resources[i].isValid())
                out.push_back(m_resources[i]);
        for (uint64_t i = 0; i < m_children.size(); ++i)
            if (const ResourceContainer* child = resolve(m_children[i]))
                child->getAllResources(out);
    }

    void ResourceContainer::reserveLinks(uint32_t children, uint32_t parents)
    {
        if (children != 0)
            m_children.reserve(children);
        if (parents != 0)
            m_parents.reserve(parents);
    }

    void ResourceContainer::reserve(uint32_t count)
    {
        m_resources.reserve(count);
    }
}
