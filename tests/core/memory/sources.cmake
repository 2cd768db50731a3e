list(APPEND TYG_CORE_TEST_SOURCES memory/MemoryTest.cpp)
