list(APPEND TYG_REGISTRATION_SOURCES
    EventRegistration.cpp
    ComponentRegistration.cpp
    GameInterface.cpp
)
