list(APPEND TYG_CORE_SOURCES memory/Memory.cpp)
