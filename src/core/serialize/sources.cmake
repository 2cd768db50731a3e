list(APPEND TYG_CORE_SOURCES serialize/ArchiveMemory.cpp serialize/Versioning.cpp)
