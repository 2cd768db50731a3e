list(APPEND TYG_PLATFORM_TEST_SOURCES
    ios/DeviceDetectionTest.cpp
    sdk/Foundation/NSJSONSerializationTest.cpp
    sdk/Foundation/NSLocaleTest.cpp
    sdk/OpenGLES/EAGLContextTest.cpp
    sdk/QuartzCore/CADisplayLinkTest.cpp
    sdk/SystemConfiguration/ReachabilityTest.cpp
    sdk/UIKit/UIViewTest.cpp
)
list(APPEND TYG_PLATFORM_TEST_SOURCES
    ios/AppDelegateTest.cpp
    ios/ApplicationFrameworkTest.cpp
    ios/HeadlessHost.cpp
    ios/AppRunnerTest.cpp
    ios/MoviesTest.cpp
    ios/GLSurfaceTest.cpp
    ios/PlatformGlueTest.cpp
    ios/PlatformAdaptersTest.cpp
    ios/GameRunTest.cpp
    ios/FirstPicturesTest.cpp
    ios/SceneFromDataTest.cpp
    ios/SampleDataBootTest.cpp
    ios/StartMapTest.cpp
    ios/SampleRunTest.cpp
    ios/SampleGoldenFrameTest.cpp
    ios/Mesh3DScreenTest.cpp
)
list(APPEND TYG_PLATFORM_TEST_SOURCES
    sdk/Foundation/NSURLConnectionTest.cpp
    sdk/Foundation/NSURLSessionTest.cpp
    sdk/Foundation/NSURLTest.cpp
)
