#include "files/file/WatchDirectoryListener.h"

#include "files/file/FileManager.h"

namespace TYG
{
    void WatchDirectoryListener::onFileChanged(const Path& path)
    {
        FileManager* files = FileManager::getptr();
        if (files != nullptr && files->fileExistsAnywhere(path))
            reloadFile(path);
    }
}
