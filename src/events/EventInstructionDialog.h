#pragma once

#include "core/localisation/SmartLocId.h"
#include "core/math/Vec2d.h"
#include "core/string/String8.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Says one line of a dialog.
    class EventInstructionDialog : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventInstructionDialog, Event)

        EventInstructionDialog() = default;

        uint32_t getMood() const { return m_mood; }
        void setMood(uint32_t mood) { m_mood = mood; }
        float getSizeText() const { return m_sizeText; }
        void setSizeText(float sizeText) { m_sizeText = sizeText; }
        const Vec2d& getOffset() const { return m_offset; }
        void setOffset(const Vec2d& offset) { m_offset = offset; }
        bool getIsPrepare() const { return m_isPrepare; }
        void setIsPrepare(bool isPrepare) { m_isPrepare = isPrepare; }
        float getWidthTextAreaMax() const { return m_widthTextAreaMax; }
        void setWidthTextAreaMax(float widthTextAreaMax) { m_widthTextAreaMax = widthTextAreaMax; }
        float getDurationMin() const { return m_durationMin; }
        void setDurationMin(float durationMin) { m_durationMin = durationMin; }
        bool getIsProcessed() const { return m_isProcessed; }
        void setIsProcessed(bool isProcessed) { m_isProcessed = isProcessed; }
        float getActorScaleFactor() const { return m_actorScaleFactor; }
        void setActorScaleFactor(float actorScaleFactor) { m_actorScaleFactor = actorScaleFactor; }
        /// The label's display text, without an object.
        String8 getText() const { return m_text.getText(); }
        /// Shows text unchanged, whatever id the label holds.
        void setText(const String8& text)
        {
            m_text.text = text;
            m_text.useText = true;
        }
        const SmartLocId& getLabel() const { return m_text; }
        void setLabel(const SmartLocId& label) { m_text = label; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        SmartLocId m_text;
        uint32_t m_mood = 0u;
        float m_sizeText = 0.0f;
        Vec2d m_offset;
        bool m_isPrepare = false;
        float m_widthTextAreaMax = 2.0f;
        float m_durationMin = 0.0f; // seconds a line is shown at least
        bool m_isProcessed = false;
        float m_actorScaleFactor = 1.0f;
    };
}
