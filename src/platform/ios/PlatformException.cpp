#include "platform/ios/PlatformException.h"

namespace TYG
{
    void raisePlatformException() { throw PlatformException(); }
}
