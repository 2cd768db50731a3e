#include "input/InputAdapter.h"

namespace TYG
{
    InputAdapter::InputAdapter() = default;
    InputAdapter::~InputAdapter() = default;

    void InputAdapter::initialize()
    {
        ++m_initializeCount;
    }

    void InputAdapter::dispatchEditorEvents()
    {
        ++m_dispatchEditorEventsCount;
    }

    void InputAdapter::addListener(void*, uint32_t)
    {
        ++m_listenerCount;
    }
}
