list(APPEND TYG_AI_TEST_SOURCES
    AIManagerTest.cpp
)
