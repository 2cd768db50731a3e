list(APPEND TYG_FILES_TEST_SOURCES preload/MetaPreresTest.cpp preload/PreloadManagerTest.cpp)
