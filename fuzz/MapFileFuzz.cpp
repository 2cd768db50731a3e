// Feeds arbitrary bytes to the cheat manager as its "mapfile.txt", read at construction through
// the file manager. The file is written by hand: any bytes must give a list whose every item
// names a file that Path kept whole and has a bounded display name, and the file must be closed.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "game_management/CheatManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace TYG;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Test::MemoryFileManager* s_files = [] {
        Fuzz::prepareEngineThread();
        return new Test::MemoryFileManager;
    }();
    // A little past the bound, so that both sides of it are reached.
    if (size > CheatManager::kMaxMapFileSize + 16)
        return 0;

    s_files->put(CheatManager::kMapFileName, std::vector<unsigned char>(data, data + size));
    {
        CheatManager cheats;
        const CheatManager::MapList& list = cheats.getMapList();
        Fuzz::check(!cheats.isMapFileRefused() || list.empty(), "a refused file left items behind");
        Fuzz::check(size <= CheatManager::kMaxMapFileSize || cheats.isMapFileRefused(), "an oversized file was read");
        uint64_t entries = 1;
        for (size_t i = 0; i < size; ++i)
            entries += data[i] == ';' || data[i] == '\n';
        Fuzz::check(list.size() + cheats.getRefusedMapLineCount() <= entries, "more items than entries");
        for (const CheatManager::MapListItem& item : list)
        {
            Fuzz::check(!item.path.isDirectory(), "an item names no file");
            Fuzz::check(!item.path.isFlagSet(PathFlag_TooLong | PathFlag_NameCut), "an item's path was cut");
            Fuzz::check(!item.displayName.isEmpty(), "an item without a name");
            Fuzz::check(item.displayName.getLen() <= Path::kMaxNameLength + 2 + CheatManager::kMaxLabelLength,
                        "a display name past its bound");
            for (const char* c = item.displayName.cStr(); *c != 0; ++c)
                Fuzz::check(static_cast<unsigned char>(*c) >= 0x20 && *c != 0x7F, "a control byte in a name");
        }
    }
    Fuzz::check(s_files->getOpenCount() == s_files->getCloseCount(), "the map file was not closed");
    return 0;
}
