#pragma once

#include "online/TRCManagerAdapter_iOS.h"

namespace TYG
{
    /// The game's system-message adapter; the framework creates it directly (memory id 10).
    class Q4Q_TRCManagerAdapter : public TRCManagerAdapter_iOS
    {
    public:
        Q4Q_TRCManagerAdapter();
        ~Q4Q_TRCManagerAdapter() override;
    };
}
