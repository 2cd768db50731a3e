#pragma once

#include "files/dlc/DlcManager.h"

namespace TYG
{
    /// The downloadable-content manager of mobile devices.
    class DlcManagerMobile : public DlcManager
    {
    public:
        DlcManagerMobile();
        ~DlcManagerMobile() override;
    };
}
