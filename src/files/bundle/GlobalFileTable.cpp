#include "files/bundle/GlobalFileTable.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/bundle/BundleFile.h"
#include "files/bundle/SharableBundleHeader.h"
#include "files/file/hwFile.h"

namespace TYG
{
    namespace
    {
        // Smallest records: a name is an index byte and an empty string, a file entry an id and an empty list.
        constexpr uint32_t kMinNameBytes = 1u + 4u;
        constexpr uint32_t kMinFileBytes = 4u + 4u;
    }

    bool GlobalFileTable::load(const Path& path)
    {
        hwFile* file = new (MemoryId::ID_TABLES) hwFile();
        if (file == nullptr)
            return false;
        if (!file->open(path, 2, 0))
        {
            delete file;
            return false;
        }
        const uint64_t length = file->getLength();
        // A table is read whole into a 32-bit archive.
        if (length > 0x7FFFFFFFull)
        {
            delete file;
            return false;
        }
        const uint32_t size = static_cast<uint32_t>(length);
        unsigned char* buffer = size > 0 ? new (MemoryId::ID_TABLES) unsigned char[size] : nullptr;
        if (size > 0 && buffer == nullptr)
        {
            delete file;
            return false;
        }
        uint32_t countRead = 0;
        const bool isRead = size == 0 || (file->read(buffer, size, &countRead) && countRead == size);
        const bool isLoaded = isRead && loadFromMemory(buffer, size);
        delete[] buffer;
        delete file;
        return isLoaded;
    }

    bool GlobalFileTable::loadFromMemory(const unsigned char* bytes, uint32_t length)
    {
        ArchiveMemory archive(bytes, length);
        serialize(archive);
        return !archive.hasError();
    }

    void GlobalFileTable::serialize(ArchiveMemory& archive)
    {
        if (!archive.isReading())
            return;

        // Decoded aside and merged only when the whole table is sound: a bad file changes nothing.
        BundleNameMap names;
        FileBundleMap files;
        const uint32_t base = static_cast<uint32_t>(bundleNames.size());

        uint32_t nameCount = 0;
        archive.serialize(nameCount);
        if (archive.hasError() || nameCount > archive.getRemaining() / kMinNameBytes)
        {
            archive.setError();
            return;
        }
        for (uint32_t i = 0; i < nameCount; ++i)
        {
            uint8_t index = 0;
            String8 name;
            archive.serialize(index);
            name.serialize(archive);
            if (archive.hasError())
                return;
            // 255 means "no bundle": a name stored there would be handed out as a bundle.
            const uint8_t id = static_cast<uint8_t>((base + index) & 0xFFu);
            if (id != kNoBundle)
                names[id] = name;
        }

        uint32_t fileCount = 0;
        archive.serialize(fileCount);
        if (archive.hasError() || fileCount > archive.getRemaining() / kMinFileBytes)
        {
            archive.setError();
            return;
        }
        for (uint32_t i = 0; i < fileCount; ++i)
        {
            uint32_t id = 0;
            uint32_t count = 0;
            archive.serialize(id);
            archive.serialize(count);
            BundleIndexList list;
            if (archive.hasError() || count > archive.getRemaining() || !list.resize(count))
            {
                archive.setError();
                return;
            }
            if (count > 0)
                archive.serializeBlock8(list.data(), count);
            if (archive.hasError())
                return;
            files[StringID(id)] = list;
        }

        for (BundleNameMap::iterator it = names.begin(); it != names.end(); ++it)
            bundleNames[it->first] = it->second;
        for (FileBundleMap::iterator it = files.begin(); it != files.end(); ++it)
            fileBundles[it->first] = it->second;
    }

    Path GlobalFileTable::findBundle(const Path& filePath) const
    {
        FileBundleMap::iterator list = fileBundles.find(filePath.getStringID());
        if (list == fileBundles.end())
            return Path::EmptyPath;
        for (uint64_t i = 0; i < list->second.size(); ++i)
        {
            if (list->second[i] == kNoBundle)
                continue;
            BundleNameMap::iterator name = bundleNames.find(list->second[i]);
            if (name != bundleNames.end())
                return Path(name->second, 0);
        }
        return Path::EmptyPath;
    }

    uint8_t GlobalFileTable::indexOfBundle(const Path& bundlePath) const
    {
        String8 text;
        bundlePath.getString(text);
        for (BundleNameMap::iterator it = bundleNames.begin(); it != bundleNames.end(); ++it)
        {
            if (it->first != kNoBundle && it->second == text)
                return it->first;
        }
        return kNoBundle;
    }

    uint8_t GlobalFileTable::freeBundleIndex() const
    {
        uint8_t index = static_cast<uint8_t>(bundleNames.size() & 0xFFu);
        while (index != kNoBundle && bundleNames.find(index) != bundleNames.end())
            ++index;
        return index;
    }

    uint8_t GlobalFileTable::getOrAddBundleIndex(const Path& bundlePath)
    {
        uint8_t index = indexOfBundle(bundlePath);
        if (index != kNoBundle)
            return index;
        index = freeBundleIndex();
        if (index != kNoBundle)
        {
            String8 text;
            bundlePath.getString(text);
            bundleNames[index] = text;
        }
        return index;
    }

    bool GlobalFileTable::addBundle(const Path& bundlePath, const BundleFile* bundle)
    {
        return addBundle(bundlePath, bundle != nullptr ? bundle->getSharableHeader() : nullptr);
    }

    bool GlobalFileTable::addBundle(const Path& bundlePath, const SharableBundleHeader* header)
    {
        if (header == nullptr)
            return false;
        const uint8_t index = getOrAddBundleIndex(bundlePath);
        if (index == kNoBundle)
            return false;
        vector<StringID> ids;
        header->getFileIds(ids);
        for (uint64_t i = 0; i < ids.size(); ++i)
        {
            FileBundleMap::iterator it = fileBundles.find(ids[i]);
            if (it == fileBundles.end())
            {
                BundleIndexList list;
                list.push_back(index);
                fileBundles[ids[i]] = list;
                continue;
            }
            BundleIndexList& list = it->second;
            bool isListed = false;
            for (uint64_t j = 0; j < list.size() && !isListed; ++j)
                isListed = list[j] == index;
            if (!isListed)
                list.insert(list.begin(), index);
        }
        return true;
    }
}
