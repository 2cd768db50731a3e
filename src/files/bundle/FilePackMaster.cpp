#include "files/bundle/FilePackMaster.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    namespace
    {
        // An entry is at least a header without offsets (20 bytes) and a path with empty texts (16 bytes).
        constexpr uint32_t kMinEntryBytes = 20u + 16u;
    }

    void FilePackMaster::serialize(ArchiveMemory& archive)
    {
        if (!archive.isReading())
        {
            uint32_t count = static_cast<uint32_t>(m_fileHeaderBuild.size());
            archive.serialize(count);
            for (FileHeaderMap::iterator it = m_fileHeaderBuild.begin(); it != m_fileHeaderBuild.end(); ++it)
            {
                it->second.serialize(archive);
                Path path = it->first;
                path.serialize(archive);
            }
            return;
        }

        m_fileHeaderBuild.clear();
        uint32_t count = 0;
        archive.serialize(count);
        if (archive.hasError() || count > archive.getRemaining() / kMinEntryBytes)
        {
            archive.setError();
            return;
        }
        FileHeaderRuntime header;
        Path path;
        for (uint32_t i = 0; i < count; ++i)
        {
            header.serialize(archive);
            path.serialize(archive);
            // No offset means no bytes to find; an empty path can never be asked for.
            if (archive.hasError() || !header.hasOffset() || path.isEmpty() || path.isDirectory())
            {
                archive.setError();
                m_fileHeaderBuild.clear();
                return;
            }
            m_fileHeaderBuild[path] = header;
        }
    }

    bool FilePackMaster::fitsDataRegion(uint64_t dataSize) const
    {
        for (FileHeaderMap::iterator it = m_fileHeaderBuild.begin(); it != m_fileHeaderBuild.end(); ++it)
        {
            const FileHeaderRuntime& header = it->second;
            if (!header.hasOffset())
                return false;
            const uint64_t offset = header.getFirstOffset();
            if (offset > dataSize || header.getStoredSize() > dataSize - offset)
                return false;
        }
        return true;
    }
}
