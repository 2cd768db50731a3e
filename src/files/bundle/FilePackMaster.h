#pragma once

#include "core/containers/Map.h"
#include "files/bundle/BundleBootHeader.h"
#include "files/bundle/FileHeaderRuntime.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// A bundle's file table as stored: lives only while a bundle file is opened,
    /// then its entries are copied into the bundle's shared header.
    class FilePackMaster
    {
    public:
        typedef map<Path, FileHeaderRuntime> FileHeaderMap;

        /// Reading: entry count, then per entry a file header and its path; a later entry
        /// with an equal path replaces the earlier one. Any malformed entry (count beyond
        /// the bytes, no offset, a name too long for a path) sets the archive's error and
        /// leaves the map empty. Writing: the map in its order.
        void serialize(ArchiveMemory& archive);

        /// Every entry's stored bytes lie inside a data region of dataSize bytes.
        bool fitsDataRegion(uint64_t dataSize) const;

        const FileHeaderMap& getFileHeaderBuild() const { return m_fileHeaderBuild; }
        FileHeaderMap& getFileHeaderBuild() { return m_fileHeaderBuild; }

    private:
        FileHeaderMap m_fileHeaderBuild;
        BundleBootHeader m_bootHeader; // kept all zero; the reader fills a record of its own
    };
}
