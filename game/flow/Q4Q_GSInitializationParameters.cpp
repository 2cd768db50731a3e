#include "game/flow/Q4Q_GSInitializationParameters.h"

#include "core/memory/Memory.h"

namespace TYG
{
    Q4Q_GSInitializationParameters* Q4Q_GSInitializationParameters::clone() const
    {
        return new (MemoryId::ID_STIMS) Q4Q_GSInitializationParameters(*this);
    }
}
