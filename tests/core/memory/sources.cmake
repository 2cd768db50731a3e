list(APPEND TYG_CORE_TEST_SOURCES memory/MemoryTest.cpp)
list(APPEND TYG_CORE_TEST_SOURCES memory/HeapTest.cpp memory/AllocatorTest.cpp)
list(APPEND TYG_CORE_TEST_SOURCES memory/BitTweakTest.cpp)
