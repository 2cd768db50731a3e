list(APPEND TYG_PLATFORM_APP_SOURCES
    ios/AppState.cpp
    ios/ApplicationFramework_iOS.cpp
    ios/HeadlessHost.cpp
    ios/PlatformGlue.cpp
)
