#pragma once

#include "sound/Adapter_AudioMiddleware.h"

namespace TYG
{
    /// The audio adapter over the Wwise sound engine. Least form: the base's behaviour, no sound engine.
    class Adapter_WWISE : public Adapter_AudioMiddleware
    {
    public:
        Adapter_WWISE();
        ~Adapter_WWISE() override;
    };
}
