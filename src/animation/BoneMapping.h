#pragma once

#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Maps a bone name shared by several skeletons onto this skeleton's own bone.
    struct BoneMapping
    {
        StringID genericBone;
        StringID actualBone;

        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
