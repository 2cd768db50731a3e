// Feeds arbitrary bytes to the atlas manager as the "atlascontainer" it reads at start-up and
// merges from every downloaded episode folder. A container that does not read must leave the
// manager as it was; one that does holds only sound atlases and writes back to itself.

#include "AtlasFuzzChecks.h"
#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "core/serialize/ArchiveMemory.h"
#include "files/path/Path.h"
#include "render/UVAtlasManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    constexpr uint32_t kSentinelKey = 0x5EA7C0DEu;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Test::MemoryFileManager* s_files = [] {
        Fuzz::prepareEngineThread();
        return new Test::MemoryFileManager;
    }();
    if (size > (64u << 10))
        return 0;

    const std::vector<unsigned char> bytes(data, data + size);
    UVAtlasManager::AtlasMap read;
    ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
    const bool readable = !bytes.empty() && UVAtlasManager::serializeContainer(archive, read);
    Fuzz::check(readable || read.empty(), "a refused container filled the map");

    // A manager holding one atlas of its own, to see what a refused merge leaves.
    // A manager holding one atlas of its own, to see what a refused merge leaves.
    static const std::vector<unsigned char> s_sentinel = [] {
        UVAtlasManager::AtlasMap atlases;
        atlases[StringID(kSentinelKey)].setUVData(0, UVdata());
        ArchiveMemory out(false);
        UVAtlasManager::serializeContainer(out, atlases);
        return std::vector<unsigned char>(out.getData(), out.getData() + out.getSize());
    }();
    s_files->put("atlascontainer", s_sentinel);
    s_files->put("dlc/ep1/atlascontainer", bytes);
    {
        UVAtlasManager manager;
        manager.loadAtlasContainer();
        Fuzz::check(manager.getAtlases().size() == 1, "the sentinel container did not read");
        const bool merged = manager.loadContainerFile(Path("dlc/ep1/atlascontainer"), true);
        Fuzz::check(merged == readable, "the merge and the reader disagree");
        if (!merged)
            Fuzz::check(manager.getAtlases().size() == 1 && manager.findAtlas(kSentinelKey) != nullptr,
                        "a refused merge changed the manager");
        for (UVAtlasManager::AtlasMap::const_iterator it = manager.getAtlases().begin(); it != manager.getAtlases().end();
             ++it)
            Fuzz::checkAtlas(it->second);
        manager.loadContainerFile(Path("dlc/ep1/atlascontainer"), false);
        Fuzz::check(manager.getAtlases().size() == (readable ? read.size() : 1u), "a full load kept other atlases");
    }
    if (readable)
    {
        for (UVAtlasManager::AtlasMap::iterator it = read.begin(); it != read.end(); ++it)
            Fuzz::checkRoundTrip(it->second);
    }
    Fuzz::check(s_files->getOpenCount() == s_files->getCloseCount(), "a container file was not closed");
    return 0;
}
