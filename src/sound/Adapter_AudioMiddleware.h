#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
    /// The audio engine's adapter; the middleware derives its own. Least form: it plays nothing.
    class Adapter_AudioMiddleware : public TemplateSingleton<Adapter_AudioMiddleware>
    {
    public:
        Adapter_AudioMiddleware();
        virtual ~Adapter_AudioMiddleware();

        virtual void initialize(bool recordOutput);
        virtual void update(float dt);
        /// Called before the adapter is deleted.
        virtual void shutdown();
        virtual void quickShutdown();
        /// kind is one of the bits 1 to 64; false while the middleware is not initialised.
        virtual bool pauseAudio(uint32_t kind);
        virtual bool resumeAudio(uint32_t kind);

        bool isInitialized() const { return m_initialized; }

    protected:
        bool m_initialized = false;
    };
}
