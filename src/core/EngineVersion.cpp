#include "core/EngineVersion.h"

namespace TYG
{
    // No build step stamps a change-list number into this engine.
    uint32_t getEngineChangelist()
    {
        return 0;
    }

    const char* getProjectCode()
    {
        return "Q4Q";
    }
}
