#pragma once

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// The 56-byte record at the start of every bundle file. Only the magic, the
    /// start of the data region and the two signatures mean anything to the engine;
    /// the other words are moved through unread so a bundle round-trips.
    class BundleBootHeader
    {
    public:
        static constexpr uint32_t kMagic = 0x50EC12BA;
        static constexpr uint32_t kSerializedSize = 56;

        /// Bytes to read for a boot header.
        static uint32_t getSerializedSize() { return kSerializedSize; }

        /// Fourteen big-endian words; the four flags are u32 words, non-zero reads as true.
        void serialize(ArchiveMemory& archive);

        bool hasValidMagic() const { return magic == kMagic; }
        /// Magic right and the data region starts after the header and inside a file of fileLength bytes.
        bool isValidFor(uint64_t fileLength) const;
        /// Bytes of file table between the header and the data region; 0 when fileStart is below the header.
        uint32_t getTableSize() const { return fileStart > kSerializedSize ? fileStart - kSerializedSize : 0u; }

        uint32_t magic = 0;
        uint32_t word1 = 0;
        uint32_t word2 = 0;
        uint32_t fileStart = 0; // offset of the data region; also where the file table ends
        uint32_t word4 = 0;
        bool flag5 = false;
        bool flag6 = false;
        bool flag7 = false;
        bool flag8 = false;
        uint32_t dataSignature = 0;
        uint32_t engineSignature = 0;
        uint32_t word11 = 0;
        uint32_t word12 = 0;
        uint32_t word13 = 0;
    };
}
