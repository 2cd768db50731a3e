#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"

#include <cstdint>

namespace TYG
{
    /// One touch sample as the touch surfaces hand it on.
    struct TouchData
    {
        enum State : uint32_t
        {
            State_None = 0,
            State_Pressed = 1,
            State_Held = 2,
            State_Released = 3,
        };

        State state = State_None;
        int32_t fingerId = -1; // -1: no finger
        uint32_t flag = 0;
        // Screen positions.
        Vec2d currentPos;
        Vec2d startPos;
        Vec2d previousPos;
        Vec2d otherPos;
        // World positions at the receiver's depth, and the 2D coordinates.
        Vec3d worldPrevPos;
        Vec3d worldCurPos;
        Vec2d coords2D;

        /// The world position under the current screen position. Until the camera projects
        /// touches at any depth, the one stored at the receiver's depth answers for every z.
        Vec2d getCurrentWorldPos(float /*z*/) const { return Vec2d(worldCurPos.x(), worldCurPos.y()); }
        Vec2d getPrevWorldPos(float /*z*/) const { return Vec2d(worldPrevPos.x(), worldPrevPos.y()); }
    };
}
