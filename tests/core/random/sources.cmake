list(APPEND TYG_CORE_TEST_SOURCES
    random/SeederTest.cpp
)
