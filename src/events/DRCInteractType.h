#pragma once

#include <cstdint>

namespace TYG
{
    /// Kind of touch interaction a handler writes back into a touch-interaction event. The
    /// values have fixed uses but no names; 0 means that no handler took the touch.
    enum DRCInteractType : uint32_t
    {
        DRCInteractType_None = 0,
    };
}
