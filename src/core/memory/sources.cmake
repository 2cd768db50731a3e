list(APPEND TYG_CORE_SOURCES memory/Memory.cpp)
list(APPEND TYG_CORE_SOURCES memory/Heap.cpp memory/Pool.cpp memory/Allocator.cpp)
