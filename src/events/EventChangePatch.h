#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Optionally clears the bone-to-patch substitutions, then gives a valid bone the patch.
    class EventChangePatch : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventChangePatch, Event)

        EventChangePatch() = default;
        EventChangePatch(StringID boneId, StringID patchId, bool clear)
            : m_boneId(boneId), m_patchId(patchId), m_clear(clear)
        {
        }

        StringID getBoneId() const { return m_boneId; }
        void setBoneId(StringID boneId) { m_boneId = boneId; }
        StringID getPatchId() const { return m_patchId; }
        void setPatchId(StringID patchId) { m_patchId = patchId; }
        bool getClear() const { return m_clear; }
        void setClear(bool clear) { m_clear = clear; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_boneId; // invalid by default
        StringID m_patchId; // invalid by default
        bool m_clear = false;
    };
}
