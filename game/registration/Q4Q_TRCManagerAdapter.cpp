#include "game/registration/Q4Q_TRCManagerAdapter.h"

#include "application/GameHooks.h"
#include "core/memory/Memory.h"

namespace TYG
{
    Q4Q_TRCManagerAdapter::Q4Q_TRCManagerAdapter() = default;
    Q4Q_TRCManagerAdapter::~Q4Q_TRCManagerAdapter() = default;

    TRCManagerAdapter* createGameTRCManagerAdapter()
    {
        return new (MemoryId::ID_MANAGERS) Q4Q_TRCManagerAdapter();
    }
}
