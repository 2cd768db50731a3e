list(APPEND TYG_AI_TEST_SOURCES
    utils/AIUtilsPolylinesTest.cpp
    utils/AIUtilsEdgesTest.cpp
)
