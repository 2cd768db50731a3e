list(APPEND TYG_APPLICATION_SOURCES
    LogMessage.cpp
    Singletons.cpp
    SystemAdapter.cpp
)
