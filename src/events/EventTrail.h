#pragma once

#include "core/math/Color.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Drives the trails of an actor.
    class EventTrail : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTrail, Event)

        EventTrail() = default;
        EventTrail(bool launch, bool forceNoFade) : m_launch(launch), m_forceNoFade(forceNoFade) {}

        const Color& getSetColor() const { return m_setColor; }
        void setSetColor(const Color& setColor) { m_setColor = setColor; }
        bool getLaunch() const { return m_launch; }
        void setLaunch(bool launch) { m_launch = launch; }
        bool getForceNoFade() const { return m_forceNoFade; }
        void setForceNoFade(bool forceNoFade) { m_forceNoFade = forceNoFade; }
        bool getUseSetColor() const { return m_useSetColor; }
        void setUseSetColor(bool useSetColor) { m_useSetColor = useSetColor; }
        int32_t getTrailToActive() const { return m_trailToActive; }
        void setTrailToActive(int32_t trailToActive) { m_trailToActive = trailToActive; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Color m_setColor = Color::white();
        bool m_launch = true;
        bool m_forceNoFade = false;
        bool m_useSetColor = false;
        int32_t m_trailToActive = -1; // -1 leaves every trail as it is
    };
}
