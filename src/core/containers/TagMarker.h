#pragma once

#include "core/containers/Fwd.h"

namespace TYG
{
    /// Memory tag of a container. Only the disabled form exists in this system: it keeps nothing.
    template <>
    class TagMarker<false>
    {
    public:
        TagMarker() = default;
        explicit TagMarker(const char*) {}
        void Associate(const char*) {}
    };
}
