#include "animation/AnimationSerialize.h"

#include "core/serialize/ArchiveMemory.h"
#include "files/file/File.h"
#include "files/file/FileManager.h"
#include "files/path/FileServer.h"
#include "files/path/Path.h"
#include "files/path/Platform.h"

#include <climits>

namespace TYG
{
    namespace
    {
        // One read path for files and bytes: serialize, then the link fix-ups, on an archive
        // whose link table exists before the first link is read.
        bool readArchive(AnimationSerialize& object, ArchiveMemory& archive)
        {
            archive.rewindForReading();
            ArchiveMemory::createLinker(archive);
            const bool isRead = object.serialize(archive) && !archive.hasError() && object.postSerialize();
            if (!isRead)
                object.clear();
            return isRead;
        }
    }

    void AnimationSerialize::onLoaded(const Path&, const Platform&, bool)
    {
    }

    bool AnimationSerialize::loadFile(const Path& cookedPath, bool skipExistenceCheck)
    {
        FileManager* files = FileManager::getptr();
        if (files == nullptr)
            return false;
        if (!skipExistenceCheck && !files->fileExistsAnywhere(cookedPath))
            return false;
        File* file = files->openFile(cookedPath, 2);
        if (file == nullptr)
            return false;
        const uint64_t length = file->getLength();
        if (length == 0 || length > uint64_t(INT_MAX))
        {
            files->closeFile(file);
            return false;
        }
        ArchiveMemory archive(true);
        archive.init(static_cast<unsigned int>(length), static_cast<unsigned int>(length), true);
        uint32_t count = 0;
        // A short read would leave the end of the buffer unwritten: refused like a bad file.
        const bool isRead = archive.getPtrForWrite() != nullptr &&
                            file->read(archive.getPtrForWrite(), static_cast<uint32_t>(length), &count) &&
                            count == length;
        files->closeFile(file);
        if (!isRead)
            return false;
        return readArchive(*this, archive);
    }

    bool AnimationSerialize::load(const Path& sourcePath, const Platform& platform, bool flag)
    {
        const FileServer* server = FileServer::getptr();
        const Path cooked = server != nullptr ? server->getCookedPathForPlatform(sourcePath, platform, true) : sourcePath;
        if (!loadFile(cooked, true))
            return false;
        onLoaded(sourcePath, platform, flag);
        return true;
    }

    bool AnimationSerialize::loadBytes(const unsigned char* bytes, unsigned int length)
    {
        if (bytes == nullptr || length == 0)
            return false;
        ArchiveMemory archive(bytes, length);
        if (archive.hasError() || archive.getSize() != length)
            return false;
        if (!readArchive(*this, archive))
            return false;
        onLoaded(Path(), Platform(), true);
        return true;
    }
}
