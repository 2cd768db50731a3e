#include "core/serialize/ArchiveLinkTable.h"

#include "core/memory/Memory.h"
#include "core/string/CRC.h"

namespace TYG
{
    uint32_t ArchiveMemory::LinkTable::computeLinkId(const void* address)
    {
        if (address == nullptr)
            return 0;
        // Bytes in little-endian order whatever the host, as the ids were always made.
        const uint64_t value = reinterpret_cast<uintptr_t>(address);
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<unsigned char>(value >> (8 * i));
        return CRC::compute32(bytes, 8);
    }

    void* ArchiveMemory::LinkTable::find(uint32_t id) const
    {
        map<uint32_t, void*>::iterator it = m_links.find(id);
        return it != m_links.end() ? it->second : nullptr;
    }

    void ArchiveMemory::createLinker(ArchiveMemory& archive)
    {
        delete archive.m_linkTable;
        archive.m_linkTable = new (MemoryId::ID_ARCHIVE) LinkTable(&archive, archive.isReading());
        if (archive.m_linkTable == nullptr)
            archive.setError();
    }

    void ArchiveMemory::registerLinkTarget(ArchiveMemory& archive, const void* address)
    {
        if (archive.m_linkTable == nullptr)
            createLinker(archive);
        uint32_t id = archive.isReading() ? 0u : LinkTable::computeLinkId(address);
        archive.serialize(id);
        if (archive.m_linkTable != nullptr)
            archive.m_linkTable->add(id, const_cast<void*>(address));
    }

    void ArchiveMemory::serializeLinkId(ArchiveMemory& archive, void*& pointer, bool resolve)
    {
        if (!archive.isReading())
        {
            uint32_t id = LinkTable::computeLinkId(pointer);
            archive.serialize(id);
            return;
        }
        uint32_t id = 0;
        archive.serialize(id);
        if (!resolve)
        {
            // The caller resolves it later, once every target is registered.
            pointer = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
            return;
        }
        pointer = archive.m_linkTable != nullptr ? archive.m_linkTable->find(id) : nullptr;
    }
}
