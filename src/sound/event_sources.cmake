list(APPEND TYG_EVENTS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RegisterAudioEventClasses.cpp
)
