list(APPEND TYG_GAME_MANAGEMENT_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CheatManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneConfigManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameModeParameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneConfigs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerIDInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Player.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerIterator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManagerConfig_Template.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CinematicManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DRCInteractManager.cpp
)
