#include "animation/blendtree/Input.h"

#include "animation/blendtree/InputDesc.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    namespace
    {
        // The enumeration's values carry no names.
        void serializeInputType(CSerializerObject* serializer, InputType& type)
        {
            int32_t number = static_cast<int32_t>(type);
            serializer->serializeEnumBegin(nullptr, number);
            if (serializer->getProperties() & CSerializerObject::kPropEnumNames)
            {
                serializer->serializeEnumValue(InputType_Float, "");
                serializer->serializeEnumValue(InputType_U32, "");
            }
            serializer->serializeEnumEnd();
            if (serializer->isReading())
                type = static_cast<InputType>(number);
        }
    }

    void Input::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeStringID(nullptr, m_id);
        serializeInputType(serializer, m_type);
        serializer->CloseObjectGroup<Input>();
    }

    void InputDesc::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeStringID(nullptr, m_id);
        serializeInputType(serializer, m_type);
        serializer->CloseObjectGroup<InputDesc>();
    }
}
