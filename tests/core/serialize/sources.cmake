list(APPEND TYG_CORE_TEST_SOURCES serialize/ArchiveMemoryTest.cpp)
