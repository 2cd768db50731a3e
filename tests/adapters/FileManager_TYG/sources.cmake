list(APPEND TYG_ADAPTERS_TEST_SOURCES
    FileManager_TYG/iOS/DownloadManager_iOSTest.cpp
    FileManager_TYG/iOS/FileManager_TYG_iOSTest.cpp
    FileManager_TYG/iOS/DlcEndToEndTest.cpp
)
