list(APPEND TYG_FILES_SOURCES
    file/File.cpp
    file/FileManager.cpp
    file/FileMemoryShared.cpp
    file/hwFile.cpp
)
