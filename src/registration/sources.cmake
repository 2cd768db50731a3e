list(APPEND TYG_REGISTRATION_SOURCES
    EventRegistration.cpp
    GameInterface.cpp
)
