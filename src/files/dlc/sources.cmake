list(APPEND TYG_FILES_SOURCES
    dlc/DlcManager.cpp
    dlc/DlcManagerMobile.cpp
    dlc/DlcContent.cpp
    dlc/DlcFileChecker.cpp
    dlc/DlcManifest.cpp
    dlc/DlcDownloads.cpp
)
