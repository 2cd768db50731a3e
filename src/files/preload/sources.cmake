list(APPEND TYG_FILES_SOURCES preload/MetaPreres.cpp preload/PreloadPauseGate.cpp preload/PreloadManager.cpp preload/PreLoadManagerThread.cpp)
