list(APPEND TYG_PLATFORM_SOURCES
    ios/DeviceDetection.cpp
    ios/PlatformException.cpp
    sdk/CoreTelephony/CTTelephonyNetworkInfo.cpp
    sdk/Darwin/Clock.cpp
    sdk/Darwin/Sysctl.cpp
    sdk/Foundation/NSData.cpp
    sdk/Foundation/NSJSONSerialization.cpp
    sdk/Foundation/NSLocale.cpp
    sdk/Foundation/NSUserDefaults.cpp
    sdk/RatingPrompt/RatingPrompt.cpp
    sdk/StoreKit/SKStoreReviewController.cpp
    sdk/SystemConfiguration/Reachability.cpp
    sdk/UIKit/UIAlertView.cpp
    sdk/UIKit/UIApplication.cpp
    sdk/UIKit/UIDevice.cpp
    sdk/UIKit/UIScreen.cpp
)
