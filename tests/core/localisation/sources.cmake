list(APPEND TYG_CORE_TEST_SOURCES
    localisation/LocalisationTest.cpp
)
