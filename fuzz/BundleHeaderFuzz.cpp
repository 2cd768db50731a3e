// Feeds arbitrary bytes to the bundle header and file table readers, and to the global file
// table reader. Any malformed input must be refused without a read outside the input.

#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"
#include "files/bundle/BundleBootHeader.h"
#include "files/bundle/FilePackMaster.h"
#include "files/bundle/GlobalFileTable.h"
#include "files/bundle/SharableBundleHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace TYG;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_ready = [] {
        if (ThreadInfo::getThreadEngineIndex() != 0)
            ThreadInfo::registerThreadEngineIndex(0);
        String8::createPool();
        return true;
    }();
    (void)s_ready;
    if (size > (1u << 20))
        return 0;
    const uint32_t length = static_cast<uint32_t>(size);

    // As a bundle: the header, then exactly the table bytes it announces, then the entries
    // checked against the data region.
    if (length >= BundleBootHeader::getSerializedSize())
    {
        ArchiveMemory bootArchive(data, BundleBootHeader::getSerializedSize());
        BundleBootHeader boot;
        boot.serialize(bootArchive);
        if (!bootArchive.hasError() && boot.isValidFor(length))
        {
            ArchiveMemory tableArchive(data + BundleBootHeader::getSerializedSize(), boot.getTableSize());
            FilePackMaster master;
            master.serialize(tableArchive);
            if (!tableArchive.hasError() && master.fitsDataRegion(length - boot.fileStart))
            {
                SharableBundleHeader header;
                header.fillFrom(master);
                header.setFileStart(boot.fileStart);
                uint64_t sum = 0;
                // Touch every file's stored bytes as a reader would.
                for (auto it = header.getFiles().begin(); it != header.getFiles().end(); ++it)
                {
                    const FileHeaderRuntime& file = it->second;
                    const uint8_t* stored = data + boot.fileStart + file.getFirstOffset();
                    for (uint32_t i = 0; i < file.getStoredSize(); i += 97)
                        sum += stored[i];
                }
                volatile uint64_t sink = sum;
                (void)sink;
            }
        }
    }

    // As a global file table, merged twice so the shifted names are exercised too.
    {
        GlobalFileTable table;
        table.loadFromMemory(data, length);
        table.loadFromMemory(data, length);
        table.findBundle(Path("bundle"));
        SharableBundleHeader header;
        header.getFileHeader(Path("world/level.isc.ckd")).offsets.push_back(0);
        table.addBundle(Path("patch"), &header);
    }
    return 0;
}
