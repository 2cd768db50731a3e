#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// The mask setting of the receiving component's primitive parameters.
    class EventChangeGfxMaskInfo : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventChangeGfxMaskInfo, Event)

        enum GfxMaskInfo : int32_t
        {
            GfxMaskInfo_None = 0,
            GfxMaskInfo_Mode1 = 1,
            GfxMaskInfo_Mode2 = 2,
        };

        EventChangeGfxMaskInfo() = default;
        explicit EventChangeGfxMaskInfo(uint32_t gfxMaskInfo)
            : m_gfxMaskInfo(static_cast<GfxMaskInfo>(gfxMaskInfo))
        {
        }

        GfxMaskInfo getGfxMaskInfo() const { return m_gfxMaskInfo; }
        void setGfxMaskInfo(GfxMaskInfo gfxMaskInfo) { m_gfxMaskInfo = gfxMaskInfo; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        GfxMaskInfo m_gfxMaskInfo = GfxMaskInfo_None; // may hold any value read from data
    };
}
