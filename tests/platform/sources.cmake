list(APPEND TYG_PLATFORM_TEST_SOURCES
    ios/DeviceDetectionTest.cpp
    sdk/Foundation/NSJSONSerializationTest.cpp
    sdk/Foundation/NSLocaleTest.cpp
)
list(APPEND TYG_PLATFORM_TEST_SOURCES
    ios/ApplicationFrameworkTest.cpp
    ios/PlatformGlueTest.cpp
)
