#include "core/localisation/SmartLocId.h"

#include "application/Singletons.h"
#include "core/localisation/LocalisationManager.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    String8 SmartLocId::getText(BaseObject* object) const
    {
        if (useText || !locId.isValid())
            return text;
        const Singletons* singletons = Singletons::get();
        const LocalisationManager* manager = singletons != nullptr ? singletons->getLocalisationManager() : nullptr;
        if (manager == nullptr)
        {
            // No tables: show the gap as a loaded manager without the id would.
            String8 missing;
            missing.setTextFormat("<MISSING:%d>", static_cast<int>(locId.getValue()));
            return missing;
        }
        return manager->getText(locId, nullptr, object);
    }

    void SmartLocId::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializer->OpenObjectGroup(nullptr, this, 0))
        {
            serializer->serializeString8(nullptr, text);
            serializer->serializeLocalisationId(nullptr, locId);
            serializer->serializeBool(nullptr, useText);
            serializer->CloseObjectGroup();
        }
        (void)flags;
    }

    template <>
    void CSerializerObject::SerializeObject<SmartLocId>(const char* fieldName, SmartLocId& label, uint32_t flags)
    {
        const char* typeName = name<SmartLocId>::getName();
        if (isDescribing())
        {
            if (describeType(typeName, 0))
                label.Serialize(this, flags);
            declareObject(fieldName, typeName, 0, 0);
            return;
        }
        if (openGroup(fieldName))
        {
            label.Serialize(this, flags);
            closeGroup();
        }
    }
}
