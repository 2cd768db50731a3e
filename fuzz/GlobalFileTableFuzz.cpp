// Feeds arbitrary bytes to the global file table reader ("secure_fat.gf": which bundles hold
// each file). Downloaded content merges its own table into the game's, so the bytes are merged
// into a table that already holds the game's, then looked up and extended as the bundle
// manager does. A malformed table must change nothing.

#include "FuzzSupport.h"

#include "core/serialize/ArchiveMemory.h"
#include "files/bundle/GlobalFileTable.h"
#include "files/bundle/SharableBundleHeader.h"

#include <cstddef>
#include <cstdint>

using namespace TYG;

namespace
{
    /// The game's own table: bundle 0 "bundle" holds the level; written as the tools do.
    ArchiveMemory gameTable()
    {
        ArchiveMemory archive(false);
        uint32_t nameCount = 1;
        uint8_t index = 0;
        String8 name("bundle");
        archive.serialize(nameCount);
        archive.serialize(index);
        name.serialize(archive);
        uint32_t fileCount = 1;
        uint32_t id = Path("world/level.isc.ckd").getStringID().GetValue();
        uint32_t listCount = 1;
        archive.serialize(fileCount);
        archive.serialize(id);
        archive.serialize(listCount);
        archive.serialize(index);
        return archive;
    }

    bool sameTables(const GlobalFileTable& a, const GlobalFileTable& b)
    {
        if (a.getBundleNames().size() != b.getBundleNames().size() || a.getFileBundles().size() != b.getFileBundles().size())
            return false;
        for (GlobalFileTable::BundleNameMap::iterator it = a.getBundleNames().begin(); it != a.getBundleNames().end(); ++it)
        {
            GlobalFileTable::BundleNameMap::iterator other = b.getBundleNames().find(it->first);
            if (other == b.getBundleNames().end() || !(other->second == it->second))
                return false;
        }
        for (GlobalFileTable::FileBundleMap::iterator it = a.getFileBundles().begin(); it != a.getFileBundles().end(); ++it)
        {
            GlobalFileTable::FileBundleMap::iterator other = b.getFileBundles().find(it->first);
            if (other == b.getFileBundles().end() || other->second.size() != it->second.size())
                return false;
            for (uint64_t i = 0; i < it->second.size(); ++i)
            {
                if (other->second[i] != it->second[i])
                    return false;
            }
        }
        return true;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ArchiveMemory* s_gameTable = [] {
        Fuzz::prepareEngineThread();
        return new ArchiveMemory(gameTable());
    }();
    // The game's table lists some ten thousand files; the reader's cost is linear.
    if (size > (256u << 10))
        return 0;
    const uint32_t length = static_cast<uint32_t>(size);

    GlobalFileTable table;
    GlobalFileTable before;
    Fuzz::check(table.loadFromMemory(s_gameTable->getData(), s_gameTable->getSize()) &&
                    before.loadFromMemory(s_gameTable->getData(), s_gameTable->getSize()),
                "the game's own table refused");
    // Merged twice: the second time its names move up past the first copy's.
    for (int pass = 0; pass < 2; ++pass)
    {
        if (!table.loadFromMemory(data, length))
        {
            Fuzz::check(sameTables(table, before), "a refused table changed the table");
            break;
        }
        before.loadFromMemory(data, length);
    }

    table.findBundle(Path("world/level.isc.ckd"));
    table.findBundle(Path("sound/a.wav"));
    for (GlobalFileTable::BundleNameMap::iterator it = table.getBundleNames().begin(); it != table.getBundleNames().end(); ++it)
        table.indexOfBundle(Path(it->second, 0));

    // A downloaded bundle goes in front of every file it holds.
    SharableBundleHeader header;
    header.getFileHeader(Path("world/level.isc.ckd")).offsets.push_back(0);
    header.getFileHeader(Path("dlc/new.bin")).offsets.push_back(0);
    if (table.addBundle(Path("patch"), &header))
    {
        const uint8_t index = table.indexOfBundle(Path("patch"));
        Fuzz::check(index != GlobalFileTable::kNoBundle, "an added bundle has no index");
        GlobalFileTable::FileBundleMap::iterator list = table.getFileBundles().find(Path("dlc/new.bin").getStringID());
        Fuzz::check(list != table.getFileBundles().end() && list->second.size() != 0, "a file of an added bundle not listed");
    }
    return 0;
}
