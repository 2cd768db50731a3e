#include "events/HitStim.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void HitStim::reset()
    {
        EventStim::reset();
        m_hit.reset();
    }

    void HitStim::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        m_hit.serialize(serializer, flags);
    }
}
