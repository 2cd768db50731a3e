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
        /// The actors that stand for the identity in one game screen. Least form: empty.
        struct GameScreenInfo
        {
        };

        PlayerIDInfo() = default;
        ~PlayerIDInfo() override = default;

        /// The entry of screen, else the default entry; never null. Least form: the default.
        const GameScreenInfo* getGameScreenInfo(const StringID& /*screen*/) const { return &m_defaultGameScreen; }

    private:
        GameScreenInfo m_defaultGameScreen;
    };
}
