#pragma once

#include "core/containers/Fwd.h"

#include <cstdint>

namespace TYG
{
    class StringID;
    class ZAction;

    /// A receiver of the input manager's actions, usually a second base of its owner.
    class IInputListener
    {
    public:
        using ActionList = vector<ZAction>;

        /// One fired action.
        virtual void onAction(uint32_t player, const StringID& action, float value) = 0;
        /// Offered the whole map first; true means handled, and no onAction follows for it.
        virtual bool onActionMap(uint32_t player, const ActionList& actions, const StringID& playerConfig)
        {
            (void)player;
            (void)actions;
            (void)playerConfig;
            return false;
        }
        /// The flag; the player is not read.
        virtual bool canReceive(uint32_t player) const
        {
            (void)player;
            return m_canReceive;
        }
        void setCanReceive(bool canReceive) { m_canReceive = canReceive; }

    protected:
        ~IInputListener() = default;

    private:
        bool m_canReceive = true;
    };
}
