#pragma once

#include "files/resource/ResourceID.h"

namespace TYG
{
    class GFX_MATERIAL;

    /// A loaded texture bank: its patch bank resource and the material made for it.
    struct TextureBankResourceID
    {
        ResourceID patchBank;
        GFX_MATERIAL* material = nullptr; // owned by the sub-animation set holding the entry
    };
}
