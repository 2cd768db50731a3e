#pragma once

#include "events/Event.h"

namespace TYG
{
    class Player;

    /// A player was activated or deactivated. Only the sender is in the data.
    class EventPlayerActivationChanged : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPlayerActivationChanged, Event)

        EventPlayerActivationChanged() = default;
        EventPlayerActivationChanged(Player* player, bool joinedBefore, bool requestFlag)
            : m_player(player), m_joinedBefore(joinedBefore), m_requestFlag(requestFlag)
        {
        }

        Player* getPlayer() const { return m_player; }
        /// Whether the player had joined before this activation.
        bool getJoinedBefore() const { return m_joinedBefore; }
        bool getRequestFlag() const { return m_requestFlag; }

    private:
        Player* m_player = nullptr; // not owned
        bool m_joinedBefore = true;
        bool m_requestFlag = false;
    };
}
