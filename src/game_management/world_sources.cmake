# Scene configurations read with every scene, in least form until game management has its own library.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GameModeParameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneConfigs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerIDInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CinematicManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DRCInteractManager.cpp
    # The scene's frieze-connection record travels with the scene data.
    ${CMAKE_CURRENT_LIST_DIR}/../world/FriezeConnectionResult.cpp
)
