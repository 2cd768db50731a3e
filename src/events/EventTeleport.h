#pragma once

#include "core/math/Vec3d.h"
#include "events/Event.h"

namespace TYG
{
    /// Moves the receiver to pos and angle (when applyPosAndAngle), optionally resetting or flipping it.
    class EventTeleport : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTeleport, Event)

        EventTeleport() = default;
        /// Applies position and angle; no flip until setFlip.
        EventTeleport(const Vec3d& pos, bool reset, float angle) : m_pos(pos), m_angle(angle), m_reset(reset) {}

        bool getApplyPosAndAngle() const { return m_applyPosAndAngle; }
        void setApplyPosAndAngle(bool applyPosAndAngle) { m_applyPosAndAngle = applyPosAndAngle; }
        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos) { m_pos = pos; }
        float getAngle() const { return m_angle; }
        void setAngle(float angle) { m_angle = angle; }
        bool getReset() const { return m_reset; }
        void setReset(bool reset) { m_reset = reset; }
        bool getFlip() const { return m_flip; }
        /// Also marks the flip as set: receivers apply it only then.
        void setFlip(bool flip)
        {
            m_flip = flip;
            m_flipSet = true;
        }
        bool getFlipSet() const { return m_flipSet; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_applyPosAndAngle = true;
        Vec3d m_pos; // zero by default
        float m_angle = 0.0f; // radians
        bool m_reset = false;
        bool m_flip = false;
        bool m_flipSet = false; // not in the data
    };
}
