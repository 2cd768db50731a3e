#pragma once

#include "core/object/IRTTIObject.h"

#include <cstdint>

namespace TYG
{
    /// The identity record of one player, created through the "playerIdInfo" factory.
    /// Least form: the class and its statics; the identity's data comes with the players.
    class PlayerIDInfo : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(PlayerIDInfo, IRTTIObject)

    public:
        PlayerIDInfo() = default;
        ~PlayerIDInfo() override = default;
    };
}
