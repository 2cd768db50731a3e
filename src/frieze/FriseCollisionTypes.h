#pragma once

#include "files/path/Path.h"
#include "frieze/Frise.h"

#include <cstdint>

namespace TYG
{
    /// One stretch of collidable edges, cut from the edge runs; it fills one point list of the
    /// collision data. Every field is 32-bit and kept in this order.
    struct Frise::collisionRun
    {
        uint32_t idEdgeRunStart = 0; // edge run it starts in
        uint32_t edgeRunCount = 0;   // edge runs it touches
        uint32_t idEdgeStart = 0;
        uint32_t edgeCount = 0;
        uint32_t startSkip = 0;      // position of its first edge inside its first edge run
        uint32_t stopSkip = 0;       // edges of its last edge run left out at the end
        float startOffset = -1.0f;   // collision offset of the edge run before it; -1 none
        float stopOffset = -1.0f;    // collision offset of the edge run after it; -1 none
        uint32_t collisionListIndex = 0;
        /// 0 a run of its own; 1 a reversed copy in a list of its own; 2 a reversed copy
        /// appended to its source run's list.
        uint32_t copyMode = 0;
    };

    /// A range of the scratch points, [startIndex, stopIndex), carrying one game material.
    struct Frise::CollisionByGameMat
    {
        int32_t startIndex = 0;
        int32_t stopIndex = 0;
        Path gameMaterial; // empty: no material of its own
    };
}
