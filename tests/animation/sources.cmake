list(APPEND TYG_ANIMATION_TEST_SOURCES
    blendtree/ProceduralInputDataTest.cpp
)
