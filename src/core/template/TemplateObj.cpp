#include "core/template/TemplateObj.h"

#include "core/memory/Memory.h"
#include "core/serialize/CSerializerObject.h"
#include "files/resource/ResourceContainer.h"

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
        // Registration with the resource manager comes with the resource manager itself.
        m_resourceContainer = new (MemoryId::ID_RESOURCES) ResourceContainer;
        if (m_resourceContainer != nullptr)
            m_resourceContainer->reserve(kContainerRoom);
    }

    void TemplateObj::releaseResourceContainer(bool hotReload)
    {
        if (m_resourceContainer == nullptr)
            return;
        m_resourceContainer->clear();
        if (hotReload)
            return;
        delete m_resourceContainer;
        m_resourceContainer = nullptr;
    }
}
