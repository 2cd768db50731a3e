#pragma once

#include <cstdint>

namespace TYG
{
    /// A receiver of the input adapter's key and editor events. Each answer decides whether the
    /// dispatch goes on to the next listener; see InputAdapter::dispatchEditorEvents.
    class Interface_InputListener
    {
    public:
        virtual bool onInputEvent1(uint32_t code, uint32_t value) = 0;
        virtual bool onInputEvent2(uint32_t code, uint32_t value) = 0;
        /// The dispatch passes null.
        virtual bool acceptsInputEvent3(void* pointer) = 0;
        virtual bool onInputEvent3(uint32_t code, uint32_t value) = 0;
        /// value: 1 pressed, 0 released, anything else a repeat.
        virtual bool onKey(uint32_t key, uint32_t value) = 0;

    protected:
        ~Interface_InputListener() = default;
    };
}
