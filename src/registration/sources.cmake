list(APPEND TYG_REGISTRATION_SOURCES
    GameInterface.cpp
)
