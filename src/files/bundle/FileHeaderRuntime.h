#pragma once

#include "core/containers/BaseSacVector.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// The table record of one file in a bundle: where its stored bytes lie and how big they are.
    class FileHeaderRuntime
    {
    public:
        FileHeaderRuntime() = default;
        FileHeaderRuntime(const FileHeaderRuntime& other) = default;
        FileHeaderRuntime& operator=(const FileHeaderRuntime& other) = default;

        /// Writing takes offsetCount from the vector. Reading refuses (archive error, record
        /// left empty) a count the remaining bytes cannot hold, before allocating.
        void serialize(ArchiveMemory& archive);

        bool isCompressed() const { return compressedSize != 0; }
        /// Bytes stored in the bundle: compressedSize when compressed, else size.
        uint32_t getStoredSize() const { return compressedSize != 0 ? compressedSize : size; }
        bool hasOffset() const { return !offsets.empty(); }
        /// The only offset ever used, relative to the bundle's fileStart; 0xFFFFFFFF without one.
        uint64_t getFirstOffset() const { return offsets.empty() ? 0xFFFFFFFFull : offsets[0]; }

        uint32_t offsetCount = 0;
        uint32_t size = 0;           // bytes once decompressed
        uint32_t compressedSize = 0; // bytes of the zlib stream; 0 when stored plain
        vector<uint64_t> offsets;    // relative to fileStart
        uint64_t time = 0;           // handed out as the file's time, never interpreted
    };
}
