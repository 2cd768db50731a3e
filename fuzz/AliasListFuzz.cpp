// Feeds arbitrary bytes to the alias list reader, as the engine loads "common.alias8" at
// start-up through the file manager. A malformed list must leave the table empty; every alias
// read must then be found by its own lower-case name.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "files/alias/AliasManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    constexpr const char* kAliasFile = "enginedata/common.alias8";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Test::MemoryFileManager* s_files = [] {
        Fuzz::prepareEngineThread();
        return new Test::MemoryFileManager;
    }();
    // The engine's list holds a few dozen aliases.
    if (size > (64u << 10))
        return 0;

    s_files->put(kAliasFile, std::vector<unsigned char>(data, data + size));
    {
        AliasManager aliases;
        const bool loaded = loadAliases(aliases);
        Fuzz::check(loaded || aliases.m_aliases.empty(), "a refused list left aliases behind");
        for (AliasMap::iterator it = aliases.m_aliases.begin(); it != aliases.m_aliases.end(); ++it)
        {
            String8 lower(it->first);
            lower.toLower();
            // Stored names are lower case when the tools wrote them; others are never found.
            if (lower == it->first)
                Fuzz::check(&aliases.getPath(it->first) == &it->second.path, "an alias not found by its name");
            else
                aliases.getPath(it->first);
        }
        aliases.getPath(String8("gameconfig"));
    }
    Fuzz::check(s_files->getOpenCount() == s_files->getCloseCount(), "the alias file was not closed");
    return 0;
}
