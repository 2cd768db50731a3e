#include "core/math/Curve2DControlPoint.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void Curve2DControlPoint::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeF32(nullptr, x);
        serializer->serializeF32(nullptr, y);
        serializer->serializeF32(nullptr, inTangent);
        serializer->serializeF32(nullptr, outTangent);
        if ((flags & CSerializerObject::kFlagLoad) && !(serializer->getProperties() & CSerializerObject::kPropNoDerived) &&
            outTangent == kTangentNotSet)
            outTangent = inTangent;
        serializer->CloseObjectGroup<Curve2DControlPoint>();
    }
}
