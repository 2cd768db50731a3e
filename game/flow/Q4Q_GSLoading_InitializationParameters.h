#pragma once

#include "files/path/Path.h"
#include "game/flow/Q4Q_GSInitializationParameters.h"

namespace TYG
{
    /// What the loading screen is created with: the map to load. Its inherited map path stays
    /// empty (the loading screen shows no map of its own).
    class Q4Q_GSLoading_InitializationParameters : public Q4Q_GSInitializationParameters
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Q4Q_GSLoading_InitializationParameters, Q4Q_GSInitializationParameters)

    public:
        Q4Q_GSLoading_InitializationParameters() = default;
        ~Q4Q_GSLoading_InitializationParameters() override = default;

        Q4Q_GSLoading_InitializationParameters* clone() const override;

        Path loadingMapPath;
        bool loadingOption = false; // given by the creator; the loading screen does not read it
    };
}
