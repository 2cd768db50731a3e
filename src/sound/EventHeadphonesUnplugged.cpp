#include "sound/EventHeadphonesUnplugged.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventHeadphonesUnplugged::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
    }
}
