#include "physics/PolyLine.h"

namespace TYG
{
    PolyLine::PolyLine()
    {
        setObjectType(ePolyLine);
    }

    PolyLine::~PolyLine() = default;

    void PolyLine::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        BaseObject::SerializeImpl(serializer, flags);
    }
}
