#include "input/InputAdapter.h"

#include "input/Interface_InputListener.h"

namespace TYG
{
    InputAdapter::InputAdapter() = default;
    InputAdapter::~InputAdapter() = default;

    void InputAdapter::initialize()
    {
        ++m_initializeCount;
    }

    void InputAdapter::addListener(Interface_InputListener* listener, uint32_t priority)
    {
        if (listener == nullptr)
            return;
        uint32_t at = 0;
        while (at < m_listeners.size() && m_listeners[at].priority <= priority)
            ++at;
        m_listeners.insert(ListenerEntry{listener, priority}, at);
    }

    void InputAdapter::removeListener(Interface_InputListener* listener)
    {
        for (uint32_t i = m_listeners.size(); i-- > 0;)
        {
            if (m_listeners[i].listener == listener)
                m_listeners.eraseKeepOrder(i);
        }
    }

    bool InputAdapter::queueEditorEvent(uint32_t type, uint32_t code, uint32_t value)
    {
        if (type == 0 && code >= kKeyCount)
            return false;
        return m_editorEvents.push_back(EditorEvent{type, code, value});
    }

    void InputAdapter::dispatchEditorEvents()
    {
        ++m_dispatchEditorEventsCount;
        // Events that a listener queues while this runs wait for the next frame.
        const uint32_t count = m_editorEvents.size();
        for (uint32_t handled = 0; handled < count && !m_editorEvents.empty(); ++handled)
        {
            const EditorEvent event = m_editorEvents[0];
            m_editorEvents.eraseKeepOrder(0);
            dispatchEvent(event);
        }
    }

    void InputAdapter::dispatchEvent(const EditorEvent& event)
    {
        switch (event.type)
        {
        case 0:
            if (event.value == 1)
                m_keyState[event.code] = 1;
            else if (event.value == 0)
                m_keyState[event.code] = 0;
            for (uint32_t i = 0; i < m_listeners.size(); ++i)
            {
                if (!m_listeners[i].listener->onKey(event.code, event.value))
                    break;
            }
            break;
        case 1:
        case 2:
            for (uint32_t i = 0; i < m_listeners.size(); ++i)
            {
                Interface_InputListener* listener = m_listeners[i].listener;
                const bool goOn = event.type == 1 ? listener->onInputEvent1(event.code, event.value)
                                                  : listener->onInputEvent2(event.code, event.value);
                if (!goOn)
                    break;
            }
            break;
        case 3:
            for (uint32_t i = 0; i < m_listeners.size(); ++i)
            {
                Interface_InputListener* listener = m_listeners[i].listener;
                if (listener->acceptsInputEvent3(nullptr) && listener->onInputEvent3(event.code, event.value))
                    break;
            }
            break;
        default:
            break;
        }
    }
}
