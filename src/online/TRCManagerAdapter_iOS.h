#pragma once

#include "online/TRCManagerAdapter.h"

namespace TYG
{
    /// The system-message adapter of iOS. Least form: the base's behaviour.
    class TRCManagerAdapter_iOS : public TRCManagerAdapter
    {
    public:
        TRCManagerAdapter_iOS();
        ~TRCManagerAdapter_iOS() override;
    };
}
