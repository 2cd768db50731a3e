#include "files/bundle/FileHeaderRuntime.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    void FileHeaderRuntime::serialize(ArchiveMemory& archive)
    {
        if (!archive.isReading())
            offsetCount = static_cast<uint32_t>(offsets.size());
        archive.serialize(offsetCount);
        archive.serialize(size);
        archive.serialize(compressedSize);
        archive.serialize(time);
        if (archive.isReading())
        {
            // The count comes from the file: refuse it before allocating when the bytes cannot hold it.
            if (archive.hasError() || offsetCount > archive.getRemaining() / 8u || !offsets.resize(offsetCount))
            {
                archive.setError();
                offsets.clear();
                offsetCount = 0;
                return;
            }
        }
        for (uint32_t i = 0; i < offsetCount; ++i)
            archive.serialize(offsets[i]);
    }
}
