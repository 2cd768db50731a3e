list(APPEND TYG_GAMEPLAY_TEST_SOURCES
    LinkComponentTest.cpp
    CameraSubjectComponentTest.cpp
    CustomCameraRangeComponentTest.cpp
)
# Bezier curves and their ribbons
list(APPEND TYG_GAMEPLAY_TEST_SOURCES
    curves/BezierCurveComponentTest.cpp
    curves/BezierCurveRendererComponentTest.cpp
)
