#pragma once

#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    /// What any animation player answers, whatever drives it: AI and sequences talk to it
    /// without knowing which component plays.
    class IAnimCommonInterface
    {
    public:
        virtual ~IAnimCommonInterface() = default;

        /// Requests the animation with the default blend and the lowest priority.
        virtual void IAnimCommon_play(const StringID& anim) = 0;
        /// Whether the playing animation has finished; the name is not used.
        virtual bool IAnimCommon_isFinished(const StringID& anim) = 0;
        virtual bool IAnimCommon_isLooped() = 0;
        virtual uint32_t IAnimCommon_getPlayingCount() = 0;
        /// Kept for players that take a parameter; the light player ignores it.
        virtual void IAnimCommon_setParam(uint32_t id, void* value) = 0;
    };
}
