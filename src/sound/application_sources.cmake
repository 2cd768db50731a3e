list(APPEND TYG_APPLICATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Adapter_AudioMiddleware.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Metronome.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetronomeManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoAdapter.cpp
)
