#include "files/file/FileManager.h"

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
        out.init(size, size, true);
        uint32_t count = 0;
        // Straight into the archive; a short read would leave its end unwritten, so it fails.
        const bool isRead = out.getPtrForWrite() != nullptr && handle->read(out.getPtrForWrite(), size, &count) &&
                            count == size;
        manager->closeFile(handle);
        if (isRead)
            out.rewindForReading();
        return isRead && !out.hasError();
    }
}
