list(APPEND TYG_PLATFORM_SOURCES
    ios/DeviceDetection.cpp
    sdk/Darwin/Sysctl.cpp
    sdk/Foundation/NSLocale.cpp
    sdk/UIKit/UIDevice.cpp
    sdk/UIKit/UIScreen.cpp
)
