list(APPEND TYG_CORE_TEST_SOURCES
    math/ScalarTest.cpp
    math/VectorTest.cpp
    math/AABBTest.cpp
    math/ColorTest.cpp
    math/AngleTest.cpp
    math/Matrix44Test.cpp
    math/TransformTest.cpp
    math/BezierTest.cpp
    math/SplineTest.cpp
    math/FogParamTest.cpp
    math/GeometryTest.cpp
    math/TriangulateTest.cpp
    math/PerlinNoiseTest.cpp
    math/MathSerializeTest.cpp
    math/CurveParamsTest.cpp
)
