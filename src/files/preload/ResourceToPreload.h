#pragma once

#include "core/string/StringID.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    /// One file of the map preload's work list.
    struct ResourceToPreload
    {
        bool preloaded = false; // no more work: the file is cached, or the attempt was made
        Path path;              // the data path of the resource entry
        StringID cookedPathId;  // id of cookedPath: the key of the file in cache 1
        Path cookedPath;
        uint64_t order = 0xFFFFFFFFu; // files of one group are read in ascending order
        uint64_t size = 0;            // bytes, as the resource entry states them
    };
}
