#pragma once

#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Replaces one id by another.
    struct IdRedirect
    {
        StringID from;
        StringID to;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
