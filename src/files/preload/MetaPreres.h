#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class ArchiveMemory;

    /// For every map of the game, the data files it uses. Written by tools, read here;
    /// read-only once loaded. Nothing locks: load before sharing.
    class MetaPreres
    {
    public:
        static constexpr uint32_t kInvalidIndex = 0xFFFFFFFFu;

        struct MapInfo
        {
            void serialize(ArchiveMemory& archive);

            String8 name;                                   // kept, never read
            StringID id;                                    // id of the map file's name without directory and extension
            vector<uint32_t, MemoryId::ID_VECTOR> resources; // indices into m_resources; a file may hold bad ones
        };

        struct ResourceInfo
        {
            void serialize(ArchiveMemory& archive);

            Path path;                  // the data file, not its cooked path
            uint32_t type = 0;          // resource type known to the resource manager
            uint64_t size = 0xFFFFFFFFu; // bytes, as the map preload accounts them in the file cache
            uint64_t order = 0xFFFFFFFFu; // the map preload reads a group in ascending order of it
        };

        using MapList = vector<MapInfo, MemoryId::ID_VECTOR>;
        using ResourceList = vector<ResourceInfo, MemoryId::ID_VECTOR>;

        MetaPreres() = default;
        ~MetaPreres();

        /// Reads the whole file through the file manager and replaces both lists with its
        /// entries. False when the file cannot be opened or read, or its data is malformed;
        /// the lists are then unchanged.
        bool load(const Path& file);

        /// The map list, then the resource list. Reading a malformed stream leaves the
        /// archive's error set and the lists in an unspecified but valid state.
        void serialize(ArchiveMemory& archive);

        /// Null when the index is not below the count.
        MapInfo* getMap(uint32_t index);
        ResourceInfo* getResource(uint32_t index);
        uint32_t getMapCount() const { return static_cast<uint32_t>(m_maps.size()); }
        uint32_t getResourceCount() const { return static_cast<uint32_t>(m_resources.size()); }

        /// Index of the first map with this id, in list order; kInvalidIndex when none.
        uint32_t findMap(const StringID& id) const;

        /// One count per resource entry: how many of the given maps use it. A map given
        /// twice counts twice; indices beyond the resource list are skipped.
        void countResourceUses(const vector<StringID, MemoryId::ID_VECTOR>& mapIds,
                               vector<uint32_t, MemoryId::ID_VECTOR>& counts) const;

        /// The file's resource entries into resources (former contents destroyed); empty
        /// and false when the file cannot be opened, read or parsed.
        static bool readResourceList(ResourceList& resources, const Path& file);

    private:
        MapList m_maps;
        ResourceList m_resources;

    public:
        bool m_flag = false; // nothing reads it
    };
}
