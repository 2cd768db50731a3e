#pragma once

#include "core/containers/SafeArray.h"
#include "core/template/TemplateSingleton.h"
#include "input/TouchSurfacesManager.h"

#include <cstdint>

namespace TYG
{
    class Interface_InputListener;
    class TouchScreenAdapter_iOS;

    /// The engine's input adapter; the platform derives its own. Least form: it reads no device;
    /// the key table and its listeners are whole.
    class InputAdapter : public TemplateSingleton<InputAdapter>
    {
    public:
        InputAdapter();
        virtual ~InputAdapter();

        /// Start-up of the input devices.
        virtual void initialize();
        static constexpr uint32_t kKeyCount = 315;

        /// Goes before the first listener of a strictly greater priority (lower numbers hear
        /// first; equal ones in registration order). Not owned.
        virtual void addListener(Interface_InputListener* listener, uint32_t priority);
        /// Takes out every entry of the listener; a listener that goes away before the adapter
        /// calls it.
        void removeListener(Interface_InputListener* listener);
        uint32_t getListenerCount() const { return m_listeners.size(); }
        Interface_InputListener* getListener(uint32_t index) const { return m_listeners[index].listener; }

        /// Queues an event for the next dispatch. type 0 is a key (value 1 pressed, 0 released);
        /// 1, 2 and 3 go to the listeners' other handlers; other types are dropped. Keys past
        /// the table are refused (false).
        bool queueEditorEvent(uint32_t type, uint32_t code, uint32_t value);
        /// Delivers the events queued before the call; called once a frame.
        void dispatchEditorEvents();
        /// False for a key past the table.
        bool isKeyPressed(uint32_t key) const { return key < kKeyCount && m_keyState[key] != 0; }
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

    private:
        struct ListenerEntry
        {
            Interface_InputListener* listener; // not owned
            uint32_t priority;
        };
        struct EditorEvent
        {
            uint32_t type;
            uint32_t code;
            uint32_t value;
        };

        void dispatchEvent(const EditorEvent& event);

        SafeArray<ListenerEntry, 8, MemoryId::ID_SAFE_ARRAY> m_listeners; // ascending priority
        uint8_t m_keyState[kKeyCount] = {};                              // 1 while the key is down
        SafeArray<EditorEvent, 8, MemoryId::ID_SAFE_ARRAY> m_editorEvents;
        TouchSurfacesManager m_touchSurfacesManager;
        TouchScreenAdapter_iOS* m_touchScreenAdapter = nullptr; // not owned
        uint32_t m_initializeCount = 0;
        uint32_t m_dispatchEditorEventsCount = 0;
        uint32_t m_maxPadCount = 4;
        uint32_t m_connectedPads = 0; // bit n: pad n
        static constexpr uint32_t kPadTypeSlots = 32;
        uint32_t m_padTypes[kPadTypeSlots] = {};
    };
}
