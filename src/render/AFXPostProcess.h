#pragma once

#include "render/GFXObject.h"

namespace TYG
{
    /// The merged full-screen after-effect. Least form: a Z-list entry with visibility bits.
    class AFXPostProcess : public GFXObject
    {
    };
}
