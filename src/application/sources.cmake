list(APPEND TYG_APPLICATION_SOURCES
    DeviceInfo.cpp
    LogMessage.cpp
    Singletons.cpp
    SystemAdapter.cpp
)
