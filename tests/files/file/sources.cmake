list(APPEND TYG_FILES_TEST_SOURCES file/FileMemorySharedTest.cpp file/HwFileTest.cpp)
