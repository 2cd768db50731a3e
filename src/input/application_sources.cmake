list(APPEND TYG_APPLICATION_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InputAdapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZInputManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TouchSurfacesManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TouchScreenAdapter_iOS.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadRumbleManager.cpp
)
