#include "world/TemplatePickable.h"

#include "core/serialize/CSerializerObject.h"
#include "files/resource/ResourceManager.h"

namespace TYG
{
    void TemplatePickable::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->openBaseClass(TemplateObj::GetClassNameStatic());
        TemplateObj::SerializeImpl(serializer, flags);
        serializer->closeBaseClass(TemplateObj::GetClassNameStatic());
        serializer->Serialize(nullptr, m_items, flags);
        serializer->serializeBool(nullptr, m_flag);
        serializer->serializeBool(nullptr, m_isLowUpdate);
        int32_t layer = static_cast<int32_t>(m_updateLayer);
        serializer->serializeEnumBegin(nullptr, layer);
        for (uint32_t value = 0; value < 4; ++value)
            serializer->serializeEnumValue(value, nullptr);
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            m_updateLayer = static_cast<uint32_t>(layer);
    }

    bool TemplatePickable::onTemplateLoaded(bool hotReload)
    {
        const bool ok = TemplateObj::onTemplateLoaded(hotReload);
        // Component templates file their textures into this container as they load. Parents
        // reach it through the manager's registry, so without a manager it could never load.
        if (ResourceManager::getptr() != nullptr)
            createResourceContainer(hotReload);
        if (m_updateLayer > 4)
            m_updateLayer = 0;
        return ok;
    }

    void TemplatePickable::getItems(StringList& out) const
    {
        for (uint32_t i = 0; i < m_items.size(); ++i)
            out.push_back(m_items[i]);
    }
}
