list(APPEND TYG_CORE_TEST_SOURCES debug/AssertTest.cpp)
