#include "world/Actor_Template.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    Actor_Template::~Actor_Template()
    {
        // Templates loaded in place hold their component templates in the load block.
        if (isLoadedInPlace())
            return;
        for (uint32_t i = 0; i < m_components.size(); ++i)
            delete m_components[i];
        m_components.clear();
    }

    void Actor_Template::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(TemplatePickable::GetClassNameStatic());
        TemplatePickable::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(TemplatePickable::GetClassNameStatic());
        serializer->serializeBool(nullptr, m_leadingFlag);
        serializer->serializeBool(nullptr, m_startPaused);
        serializer->serializeBool(nullptr, m_forceEnvironment);
        serializer->serializeBool(nullptr, m_forceAlwaysActive);
        // An unknown class id fails the read: no sizes are stored, so skipping it is impossible.
        serializer->Serialize(nullptr, m_components, getComponentsFactory(), flags);
    }

    bool Actor_Template::onTemplateLoaded(bool hotReload)
    {
        const bool ok = TemplatePickable::onTemplateLoaded(hotReload);
        for (uint32_t i = 0; i < m_components.size(); ++i)
        {
            ActorComponent_Template* component = m_components[i];
            if (component == nullptr)
                continue;
            component->setActorTemplate(this);
            component->onTemplateLoaded(hotReload);
        }
        return ok;
    }

    void Actor_Template::onTemplateDelete(bool hotReload)
    {
        for (uint32_t i = 0; i < m_components.size(); ++i)
        {
            if (m_components[i] != nullptr)
                m_components[i]->onTemplateDelete(hotReload);
        }
        TemplatePickable::onTemplateDelete(hotReload);
    }
}
