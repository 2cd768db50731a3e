#include "files/file/File.h"

#include "files/path/Path.h"

namespace TYG
{
    File::~File() = default;

    bool File::open(const Path& path, uint32_t mode, uint32_t extra)
    {
        (void)path;
        (void)mode;
        (void)extra;
        return false;
    }

    bool File::open(const char* text, uint32_t mode, uint32_t extra)
    {
        const Path path(text ? text : "", 0);
        return open(path, mode, extra);
    }

    void* File::getDirectData()
    {
        return nullptr;
    }

    bool File::read(void* buffer, uint32_t size, uint32_t* countRead)
    {
        (void)buffer;
        (void)size;
        (void)countRead;
        return true;
    }

    bool File::read(void* buffer, uint32_t size)
    {
        (void)buffer;
        (void)size;
        return true;
    }

    bool File::readAsync(void* buffer, uint32_t size, uint64_t offset, uint32_t* countRead)
    {
        (void)buffer;
        (void)size;
        (void)offset;
        (void)countRead;
        return true;
    }

    bool File::write(const void* bytes, uint32_t size, uint32_t* countWritten)
    {
        (void)bytes;
        (void)size;
        (void)countWritten;
        return true;
    }

    bool File::write(const void* bytes, uint32_t size)
    {
        uint32_t written = 0;
        return write(bytes, size, &written);
    }

    void File::close()
    {
    }

    uint64_t File::getLength()
    {
        return 0;
    }

    uint64_t File::seek(int64_t offset, uint16_t origin)
    {
        (void)offset;
        (void)origin;
        return 0;
    }

    void* File::getHandle()
    {
        return nullptr;
    }

    uint32_t File::getAlignment()
    {
        return 8;
    }

    uint32_t File::alignSize(uint32_t size)
    {
        return size;
    }

    void* File::mapRegion(uint64_t offset, uint32_t size, uint32_t flags)
    {
        (void)offset;
        (void)size;
        (void)flags;
        return nullptr;
    }

    void File::flush()
    {
    }
}
