#include "core/object/IdServer.h"

#include "core/string/String8.h"

namespace TYG
{
    void flushThreadPendingReleases()
    {
        String8::flushPendingSlots();
    }
}
