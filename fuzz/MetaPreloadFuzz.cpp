// Feeds arbitrary bytes to the meta-preload list reader (each map's data files), and walks the
// list as the preload thread does: map by name, then its resources by index. A malformed list
// must change nothing already loaded; indices the file holds must never be trusted.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "files/preload/MetaPreres.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

namespace
{
    constexpr const char* kListFile = "enginedata/metapreload.mpr";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Test::MemoryFileManager* s_files = [] {
        Fuzz::prepareEngineThread();
        return new Test::MemoryFileManager;
    }();
    // A game's list holds a few hundred entries.
    if (size > (256u << 10))
        return 0;

    s_files->put(kListFile, std::vector<unsigned char>(data, data + size));
    MetaPreres list;
    if (!list.load(Path(kListFile)))
    {
        Fuzz::check(list.getMapCount() == 0 && list.getResourceCount() == 0, "a refused list changed the lists");
        return 0;
    }

    vector<StringID, MemoryId::ID_VECTOR> mapIds;
    uint64_t touched = 0;
    for (uint32_t m = 0; m < list.getMapCount(); ++m)
    {
        const MetaPreres::MapInfo* map = list.getMap(list.findMap(list.getMap(m)->id));
        Fuzz::check(map != nullptr, "a map not found by its own id");
        mapIds.push_back(map->id);
        for (uint64_t r = 0; r < map->resources.size(); ++r)
        {
            if (const MetaPreres::ResourceInfo* resource = list.getResource(map->resources[r]))
                touched += resource->type + resource->order;
        }
    }
    mapIds.push_back(StringID(0x12345678u));
    vector<uint32_t, MemoryId::ID_VECTOR> counts;
    list.countResourceUses(mapIds, counts);
    Fuzz::check(counts.size() == list.getResourceCount(), "a use count per resource");
    volatile uint64_t sink = touched;
    (void)sink;

    // The persistent list is read through the resource list alone.
    MetaPreres::ResourceList resources;
    Fuzz::check(MetaPreres::readResourceList(resources, Path(kListFile)), "the same list read twice differently");
    Fuzz::check(resources.size() == list.getResourceCount(), "the resource list read twice differently");
    return 0;
}
