#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/object/ObjectRef.h"
#include "core/string/StringID.h"
#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
    /// The audio engine's adapter; the middleware derives its own. Least form: it counts the
    /// calls it receives and plays nothing.
    class Adapter_AudioMiddleware : public TemplateSingleton<Adapter_AudioMiddleware>
    {
    public:
        /// How often each operation ran. Counts, not a list: update runs every frame.
        struct CallCounts
        {
            uint32_t initialize = 0;
            uint32_t update = 0;
            uint32_t shutdown = 0;
            uint32_t quickShutdown = 0;
            uint32_t pauseAudio = 0;
            uint32_t resumeAudio = 0;
        };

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

        /// One real-time parameter value as set, in call order (least form's record).
        struct RtpcCall
        {
            StringID name;
            float value = 0.0f;
            ObjectRef object;
        };
        /// Sets a real-time parameter when the id is valid; an invalid object means global.
        void helper_setRtpc(const StringID& name, float value, const ObjectRef& object);
        /// The global sound state, 0 to 9. Least form: stored.
        virtual void setGlobalState(uint32_t state) { m_globalState = state; }
        uint32_t getGlobalState() const { return m_globalState; }
        const vector<RtpcCall>& getRtpcCalls() const { return m_rtpcCalls; }

        bool isInitialized() const { return m_initialized; }
        const CallCounts& getCallCounts() const { return m_callCounts; }

    protected:
        CallCounts m_callCounts;
        bool m_initialized = false;
        vector<RtpcCall> m_rtpcCalls;
        uint32_t m_globalState = 0;
    };
}
