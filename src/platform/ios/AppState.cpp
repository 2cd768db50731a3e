#include "platform/ios/AppState.h"

#include <cstdint>

namespace TYG
{
    namespace
    {
        int32_t s_appActive = 0;
        int32_t s_appTerminating = 0;
    }

    bool isAppActive() { return s_appActive != 0; }
    void setAppActive(bool active) { s_appActive = active ? 1 : 0; }
    bool isAppTerminating() { return s_appTerminating != 0; }
    void setAppTerminating() { s_appTerminating = 1; }

    void resetAppState()
    {
        s_appActive = 0;
        s_appTerminating = 0;
    }
}
