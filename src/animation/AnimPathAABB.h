#pragma once

#include "core/math/AABB.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// One track of an animation resource package.
    struct AnimPathAABB
    {
        StringID name; // also the friendly name of the sub-animation made from the track
        Path path;     // the "anm" file
        AABB box;      // in the track's own coordinates; the package mirrors its y

        /// name, path, box.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
