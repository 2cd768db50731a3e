#pragma once

#include "core/containers/Map.h"
#include "core/serialize/ArchiveMemory.h"

#include <cstdint>

namespace TYG
{
    /// Link ids of one archive's stream mapped to the addresses registered under them.
    /// Used by the thread that serializes the archive; no lock.
    class ArchiveMemory::LinkTable
    {
    public:
        LinkTable(ArchiveMemory* archive, bool reading) : m_archive(archive), m_isReading(reading) {}

        /// CRC-32 of the address's 8 bytes, least significant first; 0 for null.
        static uint32_t computeLinkId(const void* address);

        /// The address registered under id, or null.
        void* find(uint32_t id) const;
        /// A later registration under the same id replaces the earlier one.
        void add(uint32_t id, void* address) { m_links[id] = address; }
        uint32_t getCount() const { return m_links.size(); }

        ArchiveMemory* getArchive() const { return m_archive; }
        /// The archive's reading flag when the table was created.
        bool isReading() const { return m_isReading; }

    private:
        map<uint32_t, void*> m_links;
        ArchiveMemory* m_archive;
        bool m_isReading;
    };
}
