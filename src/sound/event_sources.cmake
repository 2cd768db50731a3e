list(APPEND TYG_EVENTS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RegisterAudioEventClasses.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioBusSlotID.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventLoadWwiseBank.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventUnloadWwiseBank.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventSetWwiseState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventSetWwiseSwitch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SendMetronomedEvent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventPlayWwiseEvent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventSetWwiseAuxBusEffect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventResetWwiseAuxBusEffect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventMusicCustomCue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventHeadphonesPlugged.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventHeadphonesUnplugged.cpp
)
