#include "game/flow/Q4Q_GSLoading_InitializationParameters.h"

#include "core/memory/Memory.h"

namespace TYG
{
    Q4Q_GSLoading_InitializationParameters* Q4Q_GSLoading_InitializationParameters::clone() const
    {
        return new (MemoryId::ID_STIMS) Q4Q_GSLoading_InitializationParameters(*this);
    }
}
