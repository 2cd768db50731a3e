list(APPEND TYG_PLATFORM_TEST_SOURCES
    ios/DeviceDetectionTest.cpp
    sdk/Foundation/NSJSONSerializationTest.cpp
    sdk/Foundation/NSLocaleTest.cpp
)
