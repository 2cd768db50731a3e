list(APPEND TYG_CORE_TEST_SOURCES string/String8Test.cpp)
list(APPEND TYG_CORE_TEST_SOURCES string/StringIDTest.cpp string/CRCTest.cpp)
list(APPEND TYG_CORE_TEST_SOURCES string/CommandArgsTest.cpp)
