#include "events/EventChangeGfxMaskInfo.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventChangeGfxMaskInfo::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());

        // One i32; the value names reach only a describing serializer.
        int32_t gfxMaskInfoValue = m_gfxMaskInfo;
        serializer->serializeEnumBegin(nullptr, gfxMaskInfoValue);
        serializer->serializeEnumValue(GfxMaskInfo_None, "None");
        serializer->serializeEnumValue(GfxMaskInfo_Mode1, "Mode1");
        serializer->serializeEnumValue(GfxMaskInfo_Mode2, "Mode2");
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            m_gfxMaskInfo = static_cast<GfxMaskInfo>(gfxMaskInfoValue);
    }
}
