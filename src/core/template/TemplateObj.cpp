#include "core/template/TemplateObj.h"

#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kContainerRoom = 10;
    }

    TemplateObj::~TemplateObj()
    {
        // The database calls onTemplateDelete first on the usual road; a template destroyed
        // without it (at shut-down) must not leak its container.
        releaseResourceContainer(false);
    }

    void TemplateObj::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginBaseClass("TemplateObjBase", flags);
        TemplateObjBase::SerializeImpl(serializer, flags);
        serializer->endBaseClass("TemplateObjBase", flags);
    }

    bool TemplateObj::onTemplateLoaded(bool /*hotReload*/)
    {
        return true;
    }

    void TemplateObj::onTemplateDelete(bool /*hotReload*/)
    {
    }

    void TemplateObj::createResourceContainer(bool hotReload)
    {
        if (hotReload || m_resourceContainer != nullptr)
            return;
        m_resourceContainer = new (MemoryId::ID_RESOURCES) ResourceContainer;
        if (m_resourceContainer == nullptr)
            return;
        m_resourceContainer->reserve(kContainerRoom);
        if (ResourceManager* manager = ResourceManager::getptr())
            manager->registerResourceContainer(m_resourceContainer, "");
    }

    void TemplateObj::releaseResourceContainer(bool hotReload)
    {
        if (m_resourceContainer == nullptr)
            return;
        m_resourceContainer->clear();
        if (hotReload)
            return;
        // A container registered while a manager lived carries its id; without a manager
        // (tests, shut-down) there is nothing to unregister.
        if (ResourceManager* manager = ResourceManager::getptr())
            if (m_resourceContainer->getId() != ResourceContainer::kInvalidId)
                manager->unregisterResourceContainer(m_resourceContainer);
        delete m_resourceContainer;
        m_resourceContainer = nullptr;
    }

    ResourceID TemplateObj::addResource(uint32_t type, const Path& path)
    {
        if (m_resourceContainer == nullptr)
            return ResourceID::Invalid;
        return m_resourceContainer->addResource(type, path);
    }

    void TemplateObj::removeResource(const ResourceID& id)
    {
        if (m_resourceContainer != nullptr)
            m_resourceContainer->removeResource(id);
    }
}
