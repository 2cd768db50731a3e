list(APPEND TYG_FRIEZE_TEST_SOURCES
    FriseSerializeTest.cpp
)
