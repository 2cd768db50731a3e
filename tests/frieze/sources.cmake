list(APPEND TYG_FRIEZE_TEST_SOURCES
)

# The frieze configuration.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    config/FriseConfigLoadTest.cpp
    config/FriseConfigTest.cpp
)
