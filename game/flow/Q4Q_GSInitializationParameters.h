#pragma once

#include "files/path/Path.h"
#include "game_management/GSInitializationParameters.h"

#include <cstdint>

namespace TYG
{
    /// What a screen that shows a map is created with. The creator fills one on its stack and
    /// hands the screen a clone.
    class Q4Q_GSInitializationParameters : public GSInitializationParameters
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Q4Q_GSInitializationParameters, GSInitializationParameters)

    public:
        static constexpr uint32_t kNoCheckpoint = 0xFFFFFFFFu;

        Q4Q_GSInitializationParameters() = default;
        ~Q4Q_GSInitializationParameters() override = default;

        /// A heap copy (memory id 18) that the screen it is handed to owns.
        Q4Q_GSInitializationParameters* clone() const override;

        Path mapPath;                             // the map the screen shows
        uint32_t firstCheckpointIndex = kNoCheckpoint; // kNoCheckpoint: none chosen
    };
}
