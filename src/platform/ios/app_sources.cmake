list(APPEND TYG_PLATFORM_APP_SOURCES
    ios/ApplicationFramework_iOS.cpp
    ios/HeadlessHost.cpp
    ios/PlatformGlue.cpp
)
