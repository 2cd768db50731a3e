#pragma once

#include "core/containers/Functors.h"
#include "core/containers/Map.h"
#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    /// Builds one adapter and hands it to the Singletons record.
    using AdapterCreator = void (*)();

    /// Creates the platform adapters by name, so that platform-independent start-up code can ask
    /// for "FileManager_TYG" without naming the platform's class. A generic name is completed
    /// with the running platform's suffix when it has no creator of its own. One per process,
    /// used during start-up only; it keeps no adapter.
    class AdapterRegistry
    {
    public:
        /// The running platform's bit; masks list the platforms on which a name is wanted.
        static constexpr uint32_t kPlatformWin = 1;
        static constexpr uint32_t kPlatformX360 = 2;
        static constexpr uint32_t kPlatformPS3 = 4;
        static constexpr uint32_t kPlatformCTR = 16;
        static constexpr uint32_t kPlatformWii = 32;
        static constexpr uint32_t kPlatformCafe = 64;
        static constexpr uint32_t kPlatformVita = 128;
        static constexpr uint32_t kPlatformDurango = 256;
        static constexpr uint32_t kPlatformOrbis = 512;
        static constexpr uint32_t kPlatformIOS = 1024;
        static constexpr uint32_t kPlatformAndroid = 2048;

        /// Enters the running platform's creators into a new registry. The platform layer, which
        /// links the adapters, installs it before start-up; without it no adapter has a creator.
        using PlatformCreators = void (*)(AdapterRegistry& registry);
        static void setPlatformCreators(PlatformCreators creators) { s_platformCreators = creators; }

        /// Makes the instance (memory id 10) when there is none and returns it.
        static AdapterRegistry* createInstance();
        /// Null before createInstance() and after destroy().
        static AdapterRegistry* getInstance() { return s_instance; }
        /// Frees the instance; nothing when there is none. Adapters already created stay alive.
        static void destroy();

        /// Stores creator under the lower-cased name, replacing an earlier one.
        void registerCreator(const String8& name, AdapterCreator creator);
        /// Creates the named adapter when mask is 0 or holds the running platform's bit.
        void create(const String8& name, uint32_t mask);
        /// Told of every create() request, wanted on this platform or not (tests). Main thread.
        using RequestObserver = void (*)(const String8& name, uint32_t mask);
        static void setRequestObserver(RequestObserver observer) { s_requestObserver = observer; }
        /// The plain name's creator, else the suffixed name's; nothing happens when neither has one.
        void createByName(const String8& name);
        /// out = name + the running platform's suffix, lower-cased; empty for a platform without one.
        void appendPlatformSuffix(const String8& name, String8& out) const;

        uint32_t getCurrentPlatform() const { return m_currentPlatform; }
        /// Lets a test run the registry as another platform.
        void setCurrentPlatform(uint32_t platform) { m_currentPlatform = platform; }
        /// The bit of a platform name (exact spelling, "iOS"), 0 when unknown.
        uint32_t getPlatformMask(const String8& platformName) const;
        /// Whether the lower-cased name has a creator.
        bool hasCreator(const String8& name) const;

    private:
        AdapterRegistry();
        ~AdapterRegistry();
        AdapterRegistry(const AdapterRegistry&) = delete;
        AdapterRegistry& operator=(const AdapterRegistry&) = delete;

        map<String8, uint32_t> m_platformMasks; // platform name to bit
        map<String8, AdapterCreator> m_creators; // lower-cased adapter name to creator
        uint32_t m_currentPlatform = kPlatformIOS;

        static AdapterRegistry* s_instance;
        static inline RequestObserver s_requestObserver = nullptr;
        static inline PlatformCreators s_platformCreators = nullptr;
    };
}
