// Feeds arbitrary bytes to the bundle reader as a whole bundle file: opened through
// BundleFile::open read whole into memory and streamed through its read-ahead ring, then every
// entry of its table read whole, read in uneven chunks, and inflated. A bundle that opens must
// serve each entry the same way every time; a corrupt entry must be refused, never served.

#include "FuzzSupport.h"
#include "../tests/fixtures/MemoryFileManager.h"

#include "core/serialize/ArchiveMemory.h"
#include "files/bundle/BundleBootHeader.h"
#include "files/bundle/BundleFile.h"
#include "files/bundle/FilePackMaster.h"
#include "files/bundle/Filepack.h"
#include "files/bundle/SharableBundleHeader.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace TYG;

namespace
{
    using Bytes = std::vector<unsigned char>;

    /// Every bundle path names the one file the input is written to: a memory file of the
    /// host, so that both open modes read it as they read a bundle on disk.
    class BundleFileManager : public Test::MemoryFileManager
    {
    public:
        BundleFileManager() : m_fd(::memfd_create("bundle_read_fuzz", 0))
        {
            Fuzz::check(m_fd >= 0, "no memory file");
            m_hostPath = "/proc/self/fd/" + std::to_string(m_fd);
        }

        void setBytes(const uint8_t* data, size_t size)
        {
            Fuzz::check(::ftruncate(m_fd, 0) == 0, "memory file not emptied");
            Fuzz::check(size == 0 || ::pwrite(m_fd, data, size, 0) == static_cast<ssize_t>(size), "memory file not written");
        }

        bool resolvePlatformPath(const Path&, String8& out) override
        {
            out = String8(m_hostPath.c_str());
            return true;
        }

    private:
        int m_fd;
        std::string m_hostPath;
    };

    /// The table's paths, read as the bundle reader reads it; empty when it does not read.
    std::vector<Path> entryPaths(const uint8_t* data, uint32_t length)
    {
        std::vector<Path> paths;
        if (length < BundleBootHeader::getSerializedSize())
            return paths;
        ArchiveMemory bootArchive(data, BundleBootHeader::getSerializedSize());
        BundleBootHeader boot;
        boot.serialize(bootArchive);
        if (bootArchive.hasError() || !boot.isValidFor(length))
            return paths;
        ArchiveMemory tableArchive(data + BundleBootHeader::getSerializedSize(), boot.getTableSize());
        FilePackMaster master;
        master.serialize(tableArchive);
        if (tableArchive.hasError())
            return paths;
        for (auto it = master.getFileHeaderBuild().begin(); it != master.getFileHeaderBuild().end(); ++it)
            paths.push_back(it->first);
        return paths;
    }

    /// Reads to the end in chunks of uneven sizes, one of them past the ring's capacity, going
    /// back now and then: every road through the ring and around it.
    Bytes readInChunks(Filepack& file)
    {
        static const uint32_t kChunks[] = {1, 13, 4096, 0x20001, 7};
        Bytes out;
        Bytes part;
        for (uint32_t i = 0;; ++i)
        {
            const uint32_t chunk = kChunks[i % 5];
            if (i % 3 == 2 && !out.empty())
            {
                // Back one byte and read it again.
                file.seek(-1, File::kSeekCurrent);
                unsigned char again = 0;
                uint32_t count = 0;
                file.read(&again, 1, &count);
                Fuzz::check(count == 1 && again == out.back(), "a byte read twice differently");
            }
            part.resize(chunk);
            uint32_t count = 0;
            file.read(part.data(), chunk, &count);
            Fuzz::check(count <= chunk, "more bytes than asked for");
            out.insert(out.end(), part.begin(), part.begin() + count);
            if (count < chunk)
                return out;
        }
    }

    /// The entry as each road serves it; empty when it is refused. All roads must agree.
    Bytes readEntry(BundleFile& bundle, const Path& path)
    {
        Filepack* whole = bundle.openFilepack(path, false);
        if (whole == nullptr)
            return Bytes();
        ArchiveMemory archive(true);
        const bool readWhole = whole->readAll(archive);
        const bool compressed = whole->isCompressed();
        const uint64_t length = whole->getLength();
        delete whole;
        // The table was checked against the file's length: an entry that opened is all there.
        Fuzz::check(readWhole, "an entry that opened could not be read whole");
        Fuzz::check(archive.getSize() == length, "an entry read whole at another length");
        const Bytes bytes(archive.getData(), archive.getData() + archive.getSize());

        Filepack* chunked = bundle.openFilepack(path, false);
        Fuzz::check(chunked != nullptr, "an entry that opened once refused the second time");
        Fuzz::check(readInChunks(*chunked) == bytes, "an entry read in chunks differs");
        delete chunked;

        if (compressed)
        {
            Filepack* deferred = bundle.openFilepack(path, true);
            Fuzz::check(deferred != nullptr && deferred->isCompressed(), "a deferred entry not kept compressed");
            Fuzz::check(deferred->uncompress(), "an entry inflated once failed the second time");
            Fuzz::check(readInChunks(*deferred) == bytes, "an entry inflated later differs");
            delete deferred;
        }
        return bytes;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BundleFileManager* s_files = [] {
        Fuzz::prepareEngineThread();
        return new BundleFileManager;
    }();
    // Seeds hold a few small entries; larger inputs only slow the search down.
    if (size > (1u << 20))
        return 0;

    s_files->setBytes(data, size);
    const std::vector<Path> paths = entryPaths(data, static_cast<uint32_t>(size));
    std::vector<Bytes> served;
    bool openedInMemory = false;
    for (const uint32_t mode : {BundleFile::kModeInMemory, BundleFile::kModeStreamed})
    {
        SharableBundleHeader header;
        BundleFile* bundle = new BundleFile;
        uint32_t signature = 0;
        const bool opened = bundle->open(Path("fuzz.ipk"), mode, &header, true, &signature);
        if (mode == BundleFile::kModeInMemory)
            openedInMemory = opened;
        else
            Fuzz::check(opened == openedInMemory, "a bundle opened in one mode only");
        if (opened)
        {
            Fuzz::check(header.getFileCount() <= paths.size(), "more entries than the table lists");
            for (size_t i = 0; i < paths.size(); ++i)
            {
                const Bytes bytes = readEntry(*bundle, paths[i]);
                if (mode == BundleFile::kModeInMemory)
                    served.push_back(bytes);
                else
                    Fuzz::check(served.size() == paths.size() && bytes == served[i], "the two open modes serve an entry differently");
            }
            Fuzz::check(bundle->getTrackedReferenceCount() == 0, "an entry still reads through the bundle");
        }
        delete bundle;
    }
    return 0;
}
