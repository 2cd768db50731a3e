#pragma once

#include "events/Event.h"

namespace TYG
{
    class PlayerInGameInfo;

    /// Asks an actor's components for their player-in-game information; a component answers by
    /// storing a pointer to it.
    class EventQueryPlayerInGameInfo : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryPlayerInGameInfo, Event)

        EventQueryPlayerInGameInfo() = default;

        /// Null while nobody answered.
        PlayerInGameInfo* getPlayerIngameInfo() const { return m_playerIngameInfo; }
        void setPlayerIngameInfo(PlayerInGameInfo* info) { m_playerIngameInfo = info; }

    private:
        PlayerInGameInfo* m_playerIngameInfo = nullptr; // owned by the answering component
    };
}
