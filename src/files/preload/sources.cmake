list(APPEND TYG_FILES_SOURCES preload/MetaPreres.cpp)
