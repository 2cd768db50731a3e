list(APPEND TYG_FILES_SOURCES path/Path.cpp path/PathDictionary.cpp path/Platform.cpp)
