#include "online/TRCManagerAdapter_iOS.h"

namespace TYG
{
    TRCManagerAdapter_iOS::TRCManagerAdapter_iOS() = default;
    TRCManagerAdapter_iOS::~TRCManagerAdapter_iOS() = default;
}
