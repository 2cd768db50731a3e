#include "events/EventGhostOnReadingFrame.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventGhostOnReadingFrame::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        // The payload is set by code only: nothing of this class's own is in the data.
    }
}
