#pragma once

#include "core/containers/BaseSacVector.h"

#include <cstdint>

namespace TYG
{
    /// The signature of the running engine's data layout, one per process. Bundle headers
    /// carry a signature of their own.
    class EngineSignature
    {
    public:
        /// A factory's class registered when the signature was taken.
        struct FactoryKey
        {
            uint32_t m_factoryId = 0;
            uint32_t m_classId = 0;
        };

        /// Makes the instance when there is none; the existing one is kept otherwise.
        static void create();
        /// Frees the instance; nothing when there is none.
        static void destroy();
        /// Null before create() and after destroy().
        static EngineSignature* get() { return s_instance; }

        uint32_t getSignature() const { return m_signature; }
        vector<FactoryKey>& getFactoryKeys() { return m_factoryKeys; }

    private:
        EngineSignature() = default;
        ~EngineSignature() = default;

        uint32_t m_signature = 0;
        vector<FactoryKey> m_factoryKeys;

        static EngineSignature* s_instance;
    };
}
