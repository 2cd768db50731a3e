#include "files/resource/ResourceFileData.h"

#include "core/memory/Memory.h"
#include "files/file/File.h"
#include "files/file/FileManager.h"

#include <climits>

namespace TYG
{
    bool ResourceFileData::load(const Path& cookedPath)
    {
        release();
        FileManager* manager = FileManager::getptr();
        if (manager == nullptr)
            return false;
        File* file = manager->openFile(cookedPath, 2);
        if (file == nullptr)
            return false;
        const uint64_t length = file->getLength();
        bool isRead = false;
        if (length > 0 && length <= static_cast<uint64_t>(INT_MAX))
        {
            const uint32_t size = static_cast<uint32_t>(length);
            unsigned char* bytes = new (MemoryId::ID_RESOURCES) unsigned char[size];
            uint32_t count = 0;
            isRead = bytes != nullptr && file->read(bytes, size, &count) && count == size;
            if (isRead)
            {
                m_bytes = bytes;
                m_size = size;
            }
            else
                delete[] bytes;
        }
        manager->closeFile(file);
        return isRead;
    }

    void ResourceFileData::release()
    {
        delete[] m_bytes;
        m_bytes = nullptr;
        m_size = 0;
    }
}
