list(APPEND TYG_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Q4Q_GSInitializationParameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Q4Q_GSLoading_InitializationParameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Q4Q_GameManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Q4Q_GameScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Q4Q_GS_Gameplay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Q4Q_GS_Init.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Q4Q_GS_Loading.cpp
)
