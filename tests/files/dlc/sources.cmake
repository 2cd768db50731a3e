list(APPEND TYG_FILES_TEST_SOURCES
    dlc/DlcManagerTest.cpp
    dlc/DlcManifestTest.cpp
    dlc/DlcDownloadsTest.cpp
)
