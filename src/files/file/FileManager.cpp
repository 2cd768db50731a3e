#include "files/file/FileManager.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/file/File.h"

#include <climits>

namespace TYG
{
    // The singleton base clears the instance pointer when it still names this object.
    FileManager::~FileManager() = default;

    bool readWholeFile(const Path& file, ArchiveMemory& out)
    {
        FileManager* manager = FileManager::getptr();
        if (manager == nullptr)
            return false;
        File* handle = manager->openFile(file, 2);
        if (handle == nullptr)
            return false;
        const uint64_t length = handle->getLength();
        if (length == 0 || length > static_cast<uint64_t>(INT_MAX))
        {
            manager->closeFile(handle);
            return false;
        }
        const uint32_t size = static_cast<uint32_t>(length);
        unsigned char* buffer = new (MemoryId::ID_TABLES) unsigned char[size];
        const bool isRead = buffer != nullptr && handle->read(buffer, size);
        manager->closeFile(handle);
        if (isRead)
            out = ArchiveMemory(buffer, size);
        delete[] buffer;
        return isRead && !out.hasError();
    }
}
