list(APPEND TYG_GAMEPLAY_TEST_SOURCES
    LinkComponentTest.cpp
    CameraSubjectComponentTest.cpp
    CustomCameraRangeComponentTest.cpp
)
