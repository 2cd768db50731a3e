list(APPEND TYG_FILES_SOURCES
    dlc/DlcManager.cpp
    dlc/DlcManagerMobile.cpp
)
