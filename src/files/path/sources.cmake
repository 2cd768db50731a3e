list(APPEND TYG_FILES_SOURCES path/FileServer.cpp path/Path.cpp path/PathDictionary.cpp path/Platform.cpp)
