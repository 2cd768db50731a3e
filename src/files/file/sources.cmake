list(APPEND TYG_FILES_SOURCES
    file/File.cpp
    file/FileCache.cpp
    file/FileManager.cpp
    file/FileManager_TYG.cpp
    file/FileMemoryShared.cpp
    file/hwFile.cpp
    file/unCompressManager.cpp
    file/WatchDirectoryListener.cpp
)
