list(APPEND TYG_FILES_TEST_SOURCES file/FileCacheTest.cpp file/FileManagerTest.cpp file/FileMemorySharedTest.cpp file/HwFileTest.cpp file/UnCompressManagerTest.cpp)
