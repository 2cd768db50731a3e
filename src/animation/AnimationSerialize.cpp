#include "animation/AnimationSerialize.h"

#include "core/serialize/ArchiveMemory.h"
#include "files/file/FileManager.h"
#include "files/path/FileServer.h"
#include "files/path/Path.h"
#include "files/path/Platform.h"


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
        if (files == nullptr || (!skipExistenceCheck && !files->fileExistsAnywhere(cookedPath)))
            return false;
        ArchiveMemory archive(true);
        return readWholeFile(cookedPath, archive) && readArchive(*this, archive);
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
