list(APPEND TYG_PLATFORM_APP_SOURCES
    ios/AppState.cpp
    ios/ApplicationFramework_iOS.cpp
    ios/EAGLView.cpp
    ios/GLSurface.cpp
    ios/PlatformGlue.cpp
    ios/AppDelegate.cpp
    ios/LifeCycle.cpp
    ios/Movies.cpp
    ios/ViewController.cpp
    ../online/MobileServices.cpp
    ../sound/AudioInterrupt.cpp
)
