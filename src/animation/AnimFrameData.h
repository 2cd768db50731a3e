#pragma once

#include "animation/AnimBMLInfo.h"
#include "animation/AnimBoneDyn.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/math/Vec2d.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    /// One pose buffer of an animation info: the bones and the lists that go with them.
    struct AnimFrameData
    {
        AnimFrameData() = default;
        AnimFrameData(const AnimFrameData&) = default;
        AnimFrameData& operator=(const AnimFrameData& other)
        {
            if (this == &other)
                return *this;
            bones = other.bones;
            bmlInfos = other.bmlInfos;
            subAnimIndices = other.subAnimIndices;
            polylines = other.polylines;
            polylinePoints = other.polylinePoints;
            return *this;
        }

        void clear()
        {
            bones.clear();
            bmlInfos.clear();
            subAnimIndices.clear();
            polylines.clear();
            polylinePoints.clear();
        }

        SafeArray<AnimBoneDyn> bones;                               // one per skeleton bone
        AnimBMLInfoList bmlInfos;                                  // one per frame info
        SafeArray<uint32_t, 8, MemoryId::ID_SAFE_ARRAY> subAnimIndices; // one per frame info
        vector<StringID, MemoryId::ID_VECTOR> polylines;           // active at the sampled frames
        /// Every polyline ever requested keeps its place here for the life of the info.
        SafeArray<Vec2d, 8, MemoryId::ID_SAFE_ARRAY> polylinePoints;
    };
}
