#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
    /// The engine's input adapter; the platform derives its own. Least form: it records the
    /// calls it receives, in order, and reads no device.
    class InputAdapter : public TemplateSingleton<InputAdapter>
    {
    public:
        InputAdapter();
        virtual ~InputAdapter();

        /// Start-up of the input devices.
        virtual void initialize();
        /// Listeners of a higher priority hear an input first. Not owned.
        virtual void addListener(void* listener, uint32_t priority);

        /// The names of the calls received, oldest first.
        const vector<const char*>& getCalls() const { return m_calls; }

    protected:
        vector<const char*> m_calls;
    };
}
