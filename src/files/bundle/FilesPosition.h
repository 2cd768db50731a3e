#pragma once

#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class BundleFile;
    class Resource;

    /// Where one file to load lies across all bundles, so that the loader can read files
    /// in the order they lie on disk. Filled by BundleManager::getFilePosition.
    struct FilesPosition
    {
        static constexpr uint64_t kNoPosition = 0xFFFFFFFFull;

        BundleFile* bundleFile = nullptr; // the calling thread's bundle file that holds it; not owned; null when none
        uint64_t positionBase = 0;        // the bundle's position base; 0 when none
        uint64_t position = 0;            // absolute position of the stored bytes; kNoPosition when in no bundle
        Resource* resource = nullptr;     // set by the caller; not owned
        uint32_t size = 0;                // bytes to read: the stored size
        bool compressed = false;
        Path cookedPath;                  // set by the caller: the cooked path of the file to position

        /// By global position (base + position, unsigned 64-bit).
        bool operator<(const FilesPosition& other) const;
        uint64_t getGlobalPosition() const { return positionBase + position; }
    };
}
