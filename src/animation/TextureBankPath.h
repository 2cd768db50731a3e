#pragma once

#include "core/string/StringID.h"
#include "files/path/Path.h"
#include "render/GFXMaterialTexturePathSet.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// One texture bank of an animation resource package: a patch bank and what draws it.
    struct TextureBankPath
    {
        StringID name; // patch references name banks by it
        Path path;     // the "pbk" patch bank file
        GFXMaterialTexturePathSet textureSet;
        Path shaderPath; // empty: the default shader

        /// name, path, [slot 0's path when source data is loaded as a template], textureSet,
        /// shaderPath.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
