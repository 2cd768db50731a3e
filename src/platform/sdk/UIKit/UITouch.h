#pragma once

#include "platform/sdk/CoreGraphics/CGGeometry.h"

#include <cstdint>
#include <vector>

namespace TYG::Sdk
{
    /// One finger on the screen. Locations are in the receiving view's space, in points.
    struct UITouch
    {
        uint32_t identifier = 0; // stays the same from began to ended or cancelled
        CGPoint location;
        CGPoint previousLocation; // the location of the touch's last delivery; equal on began
    };

    /// The touches of one delivery; enumeration order is the vector's.
    using UITouchSet = std::vector<UITouch>;
}
