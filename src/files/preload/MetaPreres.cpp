#include "files/preload/MetaPreres.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/file/File.h"
#include "files/file/FileManager.h"


namespace TYG
{
    namespace
    {
        // Smallest stored forms, to refuse counts that the remaining bytes cannot hold
        // before anything is allocated for them.
        constexpr uint32_t kMinMapBytes = 4 + 4 + 4;             // name length, id, index count
        constexpr uint32_t kMinResourceBytes = 16 + 4 + 8 + 8;   // empty path, type, size, order
        constexpr uint32_t kIndexBytes = 4;

        /// Count, then each element. Reading stops at the first malformed element.
        template <class List>
        void serializeList(List& list, ArchiveMemory& archive, uint32_t minElementBytes)
        {
            uint32_t count = static_cast<uint32_t>(list.size());
            archive.serialize(count);
            if (archive.isReading())
            {
                list.clear();
                if (archive.hasError() || count > archive.getRemaining() / minElementBytes || !list.resize(count))
                {
                    archive.setError();
                    return;
                }
            }
            for (uint64_t i = 0; i < list.size(); ++i)
            {
                serializeValue(list[i], archive);
                if (archive.hasError())
                    return;
            }
        }
    }

    void MetaPreres::MapInfo::serialize(ArchiveMemory& archive)
    {
        name.serialize(archive);
        id.serialize(archive);
        serializeList(resources, archive, kIndexBytes);
    }

    void MetaPreres::ResourceInfo::serialize(ArchiveMemory& archive)
    {
        path.serialize(archive);
        archive.serialize(type);
        archive.serialize(size);
        archive.serialize(order);
    }

    MetaPreres::~MetaPreres()
    {
        m_resources.clear();
        m_maps.clear();
    }

    bool MetaPreres::load(const Path& file)
    {
        ArchiveMemory archive(true);
        if (!readWholeFile(file, archive))
            return false;
        // Parsed aside: a malformed file must not cost the lists already loaded.
        MetaPreres parsed;
        parsed.serialize(archive);
        if (archive.hasError())
            return false;
        m_maps.swap(parsed.m_maps);
        m_resources.swap(parsed.m_resources);
        return true;
    }

    void MetaPreres::serialize(ArchiveMemory& archive)
    {
        serializeList(m_maps, archive, kMinMapBytes);
        if (archive.isReading() && archive.hasError())
            return;
        serializeList(m_resources, archive, kMinResourceBytes);
    }

    MetaPreres::MapInfo* MetaPreres::getMap(uint32_t index)
    {
        return index < m_maps.size() ? &m_maps[index] : nullptr;
    }

    MetaPreres::ResourceInfo* MetaPreres::getResource(uint32_t index)
    {
        return index < m_resources.size() ? &m_resources[index] : nullptr;
    }

    uint32_t MetaPreres::findMap(const StringID& id) const
    {
        for (uint64_t i = 0; i < m_maps.size(); ++i)
        {
            if (m_maps[i].id == id)
                return static_cast<uint32_t>(i);
        }
        return kInvalidIndex;
    }

    void MetaPreres::countResourceUses(const vector<StringID, MemoryId::ID_VECTOR>& mapIds,
                                       vector<uint32_t, MemoryId::ID_VECTOR>& counts) const
    {
        counts.clear();
        if (!counts.resize(m_resources.size()))
            return;
        for (uint64_t i = 0; i < counts.size(); ++i)
            counts[i] = 0;
        for (uint64_t m = 0; m < mapIds.size(); ++m)
        {
            const uint32_t mapIndex = findMap(mapIds[m]);
            if (mapIndex == kInvalidIndex)
                continue;
            const MapInfo& map = m_maps[mapIndex];
            for (uint64_t r = 0; r < map.resources.size(); ++r)
            {
                const uint32_t resource = map.resources[r];
                if (resource < counts.size())
                    ++counts[resource];
            }
        }
    }

    bool MetaPreres::readResourceList(ResourceList& resources, const Path& file)
    {
        MetaPreres list;
        const bool isLoaded = list.load(file);
        resources.swap(list.m_resources);
        // The former contents now sit in list and go with it.
        return isLoaded;
    }
}
