list(APPEND TYG_CORE_SOURCES string/String8.cpp)
list(APPEND TYG_CORE_SOURCES string/StringID.cpp string/CRC.cpp)
list(APPEND TYG_CORE_SOURCES string/CommandArgs.cpp)
