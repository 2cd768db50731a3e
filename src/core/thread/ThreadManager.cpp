#include "core/thread/ThreadManager.h"

#include "core/string/String8.h"
#include "core/thread/ThreadSettings.h"

namespace TYG
{
    String8 ThreadManager::getPriorityName(int32_t priorityClass) { return String8(getPriorityClassText(priorityClass)); }

    String8 ThreadManager::getHardwareThreadName(int32_t hardwareThread)
    {
        return String8(getHardwareThreadText(hardwareThread));
    }
}
