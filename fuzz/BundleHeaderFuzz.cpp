// Feeds arbitrary bytes to the bundle file's open (header and file table), to the packed-file
// loads and inflation of what it lists, and to the global file table reader. Any malformed
// input must be refused without a read outside the input.

#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"
#include "files/bundle/BundleFile.h"
#include "files/bundle/FileHeaderRuntime.h"
#include "files/bundle/Filepack.h"
#include "files/bundle/GlobalFileTable.h"
#include "files/bundle/SharableBundleHeader.h"
#include "files/file/FileMemoryShared.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace TYG;

namespace
{
    constexpr uint32_t kMaxInflatedSize = 4u << 20;
}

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

    // As a bundle, opened as the engine opens one: over a memory file holding the input.
    {
        FileMemoryShared* file = new FileMemoryShared(length);
        if (length > 0 && file->getDataForWrite() != nullptr)
            std::memcpy(file->getDataForWrite(), data, length);
        SharableBundleHeader header;
        BundleFile bundle;
        if (bundle.open(file, Path("fuzz_ios.ipk"), BundleFile::kModeStreamed, &header, true, nullptr))
        {
            // Every file's stored bytes through a packed file, as a reader loads them, then
            // inflated when the plain size is modest (it is the table's claim, not checked).
            for (auto it = header.getFiles().begin(); it != header.getFiles().end(); ++it)
            {
                const FileHeaderRuntime& entry = it->second;
                if (!entry.hasOffset())
                    continue;
                Filepack pack(&bundle, bundle.getFileStart() + entry.getFirstOffset(), entry.size,
                              entry.compressedSize, Path("fuzz.bin"));
                if (pack.loadInMemory(1) && entry.size <= kMaxInflatedSize)
                    pack.uncompress();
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
