#pragma once

#include "animation/SubAnimFrameInfo.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// One playing entry of an AnimLightComponent. A default entry is the state an archive's
    /// entries are made in before they are read: no set, index -1, weight 1, bone order on.
    struct AnimLightFrameInfo
    {
        SubAnimFrameInfo frameInfo;
        float weight = 1.0f;       // blend weight
        bool useBoneOrder = true;  // the entry also sets the bones' draw order and scale signs

        /// frameInfo, weight, useBoneOrder; the set pointer is not data.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
