#include "frieze/config/VertexAnim.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void VertexAnim::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        (void)flags;
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeF32(nullptr, timeScale);
        serializer->serializeAngle(nullptr, angleStep);
        serializer->serializeF32(nullptr, frequencyX);
        serializer->serializeF32(nullptr, frequencyY);
        serializer->serializeF32(nullptr, phaseStepX);
        serializer->serializeF32(nullptr, phaseStepY);
        serializer->serializeF32(nullptr, amplitudeX);
        serializer->serializeF32(nullptr, amplitudeY);
        serializer->serializeF32(nullptr, timeStep);
        serializer->serializeBool(nullptr, useFixedAngle);
        serializer->serializeAngle(nullptr, fixedAngle);
        serializer->CloseObjectGroup<VertexAnim>();
    }
}
