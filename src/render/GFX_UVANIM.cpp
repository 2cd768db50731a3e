#include "render/GFX_UVANIM.h"

#include "application/Singletons.h"

namespace TYG
{
    GFX_UVANIM::GFX_UVANIM()
    {
        if (const Singletons* singletons = Singletons::get())
            lastFrame = singletons->getFrameCounter();
    }
}
