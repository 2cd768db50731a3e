list(APPEND TYG_AI_TEST_SOURCES
    AILinkUtilsTest.cpp
    AIPlayerUtilsTest.cpp
)
