#include "frieze/config/FluidConfig.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void FluidConfig::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeF32(nullptr, velocityDamping);
        serializer->serializeF32(nullptr, velocityToHeight);
        serializer->serializeF32(nullptr, restPull);
        serializer->serializeF32(nullptr, restHeight);
        serializer->serializeF32(nullptr, propagation);
        serializer->serializeF32(nullptr, maxHeight);
        serializer->serializeF32(nullptr, minHeight);
        serializer->serializeF32(nullptr, influenceAmplitude);
        serializer->serializeF32(nullptr, divisionLength);
        serializer->serializeU32(nullptr, divisionGrouping);
        serializer->serializeBool(nullptr, followSurface);
        serializer->serializeF32(nullptr, enterProximity);
        serializer->serializeF32(nullptr, leaveProximity);
        serializer->serializeF32(nullptr, influenceDistance);
        serializer->serializeU32(nullptr, upperLevelCount);
        serializer->serializeU32(nullptr, lowerLevelCount);
        serializer->serializeVec3d(nullptr, levelShift);
        serializer->serializeVec2d(nullptr, levelUVShift);
        serializer->serializeU32(nullptr, leftSide);
        serializer->serializeF32(nullptr, leftSideOffset);
        serializer->serializeF32(nullptr, leftSideWidth);
        serializer->serializeF32(nullptr, leftSideHeightOffset);
        serializer->serializeF32(nullptr, leftSideDepthOffset);
        serializer->serializeU32(nullptr, rightSide);
        serializer->serializeF32(nullptr, rightSideOffset);
        serializer->serializeF32(nullptr, rightSideWidth);
        serializer->serializeF32(nullptr, rightSideHeightOffset);
        serializer->serializeF32(nullptr, rightSideDepthOffset);
        serializer->serializeF32(nullptr, weightMultiplier);
        serializer->serializeF32(nullptr, radiusFactor);
        serializer->serializeF32(nullptr, leftEndDamping);
        serializer->serializeF32(nullptr, rightEndDamping);
        serializer->serializeF32(nullptr, endDampingLength);
        serializer->serializeF32(nullptr, maxInfluence);
        serializer->serializeU32(nullptr, cushionProcessCount);
        serializer->serializeU32(nullptr, levelCount);
        serializer->serializeF32(nullptr, blendFactor);
        serializer->serializePath(nullptr, fxActorPath);
        serializer->Serialize(nullptr, layers, flags);
        serializer->CloseObjectGroup<FluidConfig>();
    }
}
