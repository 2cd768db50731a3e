#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;
    class BundleFile;
    class SharableBundleHeader;

    /// Which bundles hold each cooked file ("secure_fat.gf"): file string id -> bundle
    /// indices, most preferred first, and index -> bundle name. Created by the bundle
    /// manager (memory id 70); no lock of its own, the manager's registration lock covers it.
    class GlobalFileTable
    {
    public:
        static constexpr uint8_t kNoBundle = 255;

        typedef vector<uint8_t> BundleIndexList;
        typedef map<uint8_t, String8> BundleNameMap;
        typedef map<StringID, BundleIndexList> FileBundleMap;

        /// Reads a table file and merges it in; false (table unchanged) when the file cannot
        /// be opened or read or its bytes are malformed.
        bool load(const Path& path);
        /// The same from bytes already in memory.
        bool loadFromMemory(const unsigned char* bytes, uint32_t length);
        /// Reading only (a writing archive is left alone). Names go under (names held before + stored
        /// index) mod 256, and a name that lands on kNoBundle is dropped; file lists are taken as
        /// stored and replace earlier ones. A malformed table sets the archive's error and changes nothing.
        void serialize(ArchiveMemory& archive);

        /// The bundle to read the file from: the first index of its list that has a name (never
        /// kNoBundle); empty when none.
        Path findBundle(const Path& filePath) const;
        /// The smallest index whose name equals the path's full text, or 255.
        uint8_t indexOfBundle(const Path& bundlePath) const;
        /// The first unnamed index at or above the number of names, or 255.
        uint8_t freeBundleIndex() const;
        /// indexOfBundle, else a free index that takes the path's text as its name; 255 when full.
        uint8_t getOrAddBundleIndex(const Path& bundlePath);
        /// Puts the bundle in front of the list of every file its shared header holds (an index
        /// already listed keeps its place). False without a header or when no index can be had.
        bool addBundle(const Path& bundlePath, const BundleFile* bundle);
        bool addBundle(const Path& bundlePath, const SharableBundleHeader* header);

        const BundleNameMap& getBundleNames() const { return bundleNames; }
        const FileBundleMap& getFileBundles() const { return fileBundles; }

    private:
        BundleNameMap bundleNames; // memory id 13
        FileBundleMap fileBundles; // memory id 13
    };
}
