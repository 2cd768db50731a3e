list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CameraControllerManager.cpp
)
