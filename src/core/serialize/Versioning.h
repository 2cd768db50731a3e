#pragma once

#include <cstdint>

namespace TYG
{
    /// Format versions written at the head of resource files and checked on reading
    /// (through ArchiveMemory::serializeAndCheck).
    class Versioning
    {
    public:
        static constexpr uint32_t animTrackVer = 40;
        static constexpr uint32_t animSkeletonVer = 19;
        static constexpr uint32_t animPatchBankVer = 20;
        static constexpr uint32_t atlasVer = 16;
        /// Written at the head of cooked anim mesh vertex data (".asc").
        static constexpr uint32_t animMeshVertexVer() { return 14; }
        /// Written at the head of a cooked ".m3d" mesh.
        static constexpr uint32_t mesh3DVer() { return 10; }

        /// Version of the engine data; 0 here, and the framework compares it with
        /// the version the data asks for only when it is non-zero.
        static uint32_t engineDataVersion;
    };
}
