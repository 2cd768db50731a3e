list(APPEND TYG_FILES_TEST_SOURCES path/FileServerTest.cpp path/PathTest.cpp path/PathDictionaryTest.cpp path/PlatformTest.cpp)
