#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

namespace TYG
{
    class StringID;

    /// One recorded frame of an input timeline. The virtual hooks serve recorded-frame
    /// subclasses; this class answers them with nothing.
    class InputFrameData : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(InputFrameData, Event)

        InputFrameData() = default;

        uint32_t getFrame() const { return m_frame; }
        void setFrame(uint32_t frame) { m_frame = frame; }
        const Vec2d& getPos() const { return m_pos; }
        void setPos(Vec2d pos) { m_pos = pos; }

        virtual void setInputValue(const StringID* /*input*/, float /*value*/) {}
        /// The record to fill for the next frame; null ends the recording of that frame.
        virtual InputFrameData* createNextFrame() { return nullptr; }
        /// True keeps a new record, false drops it.
        virtual bool differsFrom(const InputFrameData* /*previous*/) const { return false; }
        /// Called once a new record's pos is set; the two after it are free hooks.
        virtual void onPosSet() {}
        virtual void recordHook2() {}
        virtual void recordHook3() {}

        /// frame then pos, without the Event part: a record never carries its sender.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        uint32_t m_frame = 0;
        Vec2d m_pos;
    };
}
