list(APPEND TYG_ADAPTERS_SOURCES
    FileManager_TYG/iOS/FileManager_TYG_iOS.cpp
)
