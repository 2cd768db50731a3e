#include "online/NetworkServices_iOS.h"

namespace TYG
{
    NetworkServices_iOS::NetworkServices_iOS() = default;
    NetworkServices_iOS::~NetworkServices_iOS() = default;
}
