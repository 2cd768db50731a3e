#include "application/AdapterRegistry.h"

#include "core/memory/Memory.h"

namespace TYG
{
    AdapterRegistry* AdapterRegistry::s_instance = nullptr;

    namespace
    {
        struct PlatformEntry
        {
            const char* name;
            uint32_t mask;
            const char* suffix; // null: the platform completes no name
        };

        // Bit 8 belongs to no platform.
        constexpr PlatformEntry kPlatforms[] = {
            {"WIN", AdapterRegistry::kPlatformWin, "_win"},
            {"X360", AdapterRegistry::kPlatformX360, "_x360"},
            {"PS3", AdapterRegistry::kPlatformPS3, "_ps3"},
            {"CTR", AdapterRegistry::kPlatformCTR, nullptr},
            {"WII", AdapterRegistry::kPlatformWii, nullptr},
            {"CAFE", AdapterRegistry::kPlatformCafe, "_Cafe"},
            {"VITA", AdapterRegistry::kPlatformVita, "_VITA"},
            {"DURANGO", AdapterRegistry::kPlatformDurango, "_Durango"},
            {"ORBIS", AdapterRegistry::kPlatformOrbis, "_Orbis"},
            {"iOS", AdapterRegistry::kPlatformIOS, "_iOS"},
            {"Android", AdapterRegistry::kPlatformAndroid, "_Android"},
        };

        String8 lowered(const String8& name)
        {
            String8 copy(name);
            copy.toLower();
            return copy;
        }
    }

    AdapterRegistry::AdapterRegistry()
    {
        s_instance = this;
        for (const PlatformEntry& platform : kPlatforms)
            m_platformMasks[String8(platform.name)] = platform.mask;
        m_currentPlatform = kPlatformIOS;
        if (s_platformCreators != nullptr)
            s_platformCreators(*this);
    }

    AdapterRegistry::~AdapterRegistry()
    {
        m_creators.clear();
        m_platformMasks.clear();
        if (s_instance == this)
            s_instance = nullptr;
    }

    AdapterRegistry* AdapterRegistry::createInstance()
    {
        if (!s_instance)
            new (MemoryId::ID_MANAGERS) AdapterRegistry();
        return s_instance;
    }

    void AdapterRegistry::destroy()
    {
        delete s_instance;
        s_instance = nullptr;
    }

    void AdapterRegistry::registerCreator(const String8& name, AdapterCreator creator)
    {
        m_creators[lowered(name)] = creator;
    }

    void AdapterRegistry::create(const String8& name, uint32_t mask)
    {
        if (s_requestObserver != nullptr)
            s_requestObserver(name, mask);
        if (mask == 0 || (mask & m_currentPlatform) == m_currentPlatform)
            createByName(name);
    }

    void AdapterRegistry::createByName(const String8& name)
    {
        auto it = m_creators.find(lowered(name));
        if (it == m_creators.end())
        {
            String8 suffixed;
            appendPlatformSuffix(name, suffixed);
            if (suffixed.isEmpty())
                return;
            it = m_creators.find(suffixed);
            if (it == m_creators.end())
                return;
        }
        // A null creator counts as none: the platform has no class for the name yet.
        if (it->second)
            it->second();
    }

    void AdapterRegistry::appendPlatformSuffix(const String8& name, String8& out) const
    {
        out = String8();
        for (const PlatformEntry& platform : kPlatforms)
        {
            if (platform.mask != m_currentPlatform)
                continue;
            if (platform.suffix)
            {
                out = name;
                out += platform.suffix;
                out.toLower();
            }
            return;
        }
    }

    uint32_t AdapterRegistry::getPlatformMask(const String8& platformName) const
    {
        auto it = m_platformMasks.find(platformName);
        return it == m_platformMasks.end() ? 0 : it->second;
    }

    bool AdapterRegistry::hasCreator(const String8& name) const
    {
        return m_creators.find(lowered(name)) != m_creators.end();
    }
}
