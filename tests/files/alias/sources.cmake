list(APPEND TYG_FILES_TEST_SOURCES alias/AliasManagerTest.cpp)
