#include "files/dlc/DlcManagerMobile.h"

namespace TYG
{
    DlcManagerMobile::DlcManagerMobile() = default;
    DlcManagerMobile::~DlcManagerMobile() = default;
}
