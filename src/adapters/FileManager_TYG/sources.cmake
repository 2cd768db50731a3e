list(APPEND TYG_ADAPTERS_SOURCES
    FileManager_TYG/iOS/BackgroundTransfertSessionController.cpp
    FileManager_TYG/iOS/DownloadManager_iOS.cpp
    FileManager_TYG/iOS/FileManager_TYG_iOS.cpp
)
