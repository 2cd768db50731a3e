#pragma once

#include "core/template/TemplateSingleton.h"
#include "input/TouchSurfacesManager.h"

#include <cstdint>

namespace TYG
{
    class TouchScreenAdapter_iOS;

    /// The engine's input adapter; the platform derives its own. Least form: it counts the
    /// calls it receives and reads no device.
    class InputAdapter : public TemplateSingleton<InputAdapter>
    {
    public:
        InputAdapter();
        virtual ~InputAdapter();

        /// Start-up of the input devices.
        virtual void initialize();
        /// Listeners of a higher priority hear an input first. Not owned.
        virtual void addListener(void* listener, uint32_t priority);

        /// Delivers the queued editor input events; called once a frame.
        void dispatchEditorEvents();
        uint32_t getDispatchEditorEventsCount() const { return m_dispatchEditorEventsCount; }

        TouchSurfacesManager& getTouchSurfacesManager() { return m_touchSurfacesManager; }
        /// Null until the platform sets one. Not owned.
        TouchScreenAdapter_iOS* getTouchScreenAdapter() const { return m_touchScreenAdapter; }
        void setTouchScreenAdapter(TouchScreenAdapter_iOS* adapter) { m_touchScreenAdapter = adapter; }

        /// The number of pad slots. Least form: a settable count, 4 by default.
        virtual uint32_t getMaxPadCount() const { return m_maxPadCount; }
        /// Least form: the bit of the pad in a settable mask; none is connected by default.
        virtual bool isPadConnected(uint32_t pad) const { return pad < 32 && (m_connectedPads & (1u << pad)) != 0; }
        void setMaxPadCount(uint32_t count) { m_maxPadCount = count; }
        void setConnectedPads(uint32_t mask) { m_connectedPads = mask; }
        /// Least form: a settable type per pad, 0 (unknown) by default and for pads past 32.
        virtual uint32_t getPadType(uint32_t pad) const { return pad < kPadTypeSlots ? m_padTypes[pad] : 0; }
        void setPadType(uint32_t pad, uint32_t type)
        {
            if (pad < kPadTypeSlots)
                m_padTypes[pad] = type;
        }

        uint32_t getInitializeCount() const { return m_initializeCount; }
        uint32_t getListenerCount() const { return m_listenerCount; }

    private:
        TouchSurfacesManager m_touchSurfacesManager;
        TouchScreenAdapter_iOS* m_touchScreenAdapter = nullptr; // not owned
        uint32_t m_initializeCount = 0;
        uint32_t m_listenerCount = 0;
        uint32_t m_dispatchEditorEventsCount = 0;
        uint32_t m_maxPadCount = 4;
        uint32_t m_connectedPads = 0; // bit n: pad n
        static constexpr uint32_t kPadTypeSlots = 32;
        uint32_t m_padTypes[kPadTypeSlots] = {};
    };
}
