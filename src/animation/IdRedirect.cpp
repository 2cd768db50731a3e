#include "animation/IdRedirect.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void IdRedirect::Serialize(CSerializerObject* serializer, uint32_t)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeStringID(nullptr, from);
        serializer->serializeStringID(nullptr, to);
        serializer->CloseObjectGroup<IdRedirect>();
    }
}
