# The iOS system adapter and its services: network listener, screenshots, alerts and links.
list(APPEND TYG_ADAPTERS_SOURCES
    iOS/NetworkListener.cpp
    iOS/SystemAdapter_iOS.cpp
    iOS/AlertDelegate.cpp
    iOS/AppRating.cpp
    iOS/FatalAlert.cpp
    iOS/ScreenshotWriter.cpp
    iOS/SocialLinks.cpp
)
