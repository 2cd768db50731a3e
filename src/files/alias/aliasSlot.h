#pragma once

#include "core/string/String8.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// Version word of the alias file being read or written: from 1 on, slots carry `extra`.
    extern uint32_t s_aliasFileVersion;

    /// What one alias stands for.
    struct aliasSlot
    {
        static constexpr uint32_t kNoExtra = 0xFFFFFFFFu;

        aliasSlot() = default;
        aliasSlot(const aliasSlot& other) = default;
        aliasSlot& operator=(const aliasSlot& other);

        const Path& getPath() const { return path; }

        String8 text;              // kept for the tools that write the file; never interpreted
        Path path;
        uint32_t extra = kNoExtra; // only files of version 1 and later store it; never interpreted
    };

    /// text, path, then extra when s_aliasFileVersion is above 0.
    void serializeValue(aliasSlot& slot, ArchiveMemory& archive);
}
