#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Plays a named animation with a blend length and priority, restarting it when forceReset.
    class EventPlayAnim : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPlayAnim, Event)

        EventPlayAnim() = default;

        StringID getAnimToPlay() const { return m_animToPlay; }
        void setAnimToPlay(StringID animToPlay) { m_animToPlay = animToPlay; }
        uint32_t getNbBlendFrame() const { return m_nbBlendFrame; }
        void setNbBlendFrame(uint32_t nbBlendFrame) { m_nbBlendFrame = nbBlendFrame; }
        bool getForceReset() const { return m_forceReset; }
        void setForceReset(bool forceReset) { m_forceReset = forceReset; }
        uint32_t getAnimPriority() const { return m_animPriority; }
        void setAnimPriority(uint32_t animPriority) { m_animPriority = animPriority; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_animToPlay; // invalid by default
        uint32_t m_nbBlendFrame = 0xFFFFFFFFu;
        bool m_forceReset = true;
        uint32_t m_animPriority = 0;
    };
}
