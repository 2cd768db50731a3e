list(APPEND TYG_GAME_MANAGEMENT_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SceneConfigManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameModeControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManagerConfigTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamePauseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManagerCheckpointsTest.cpp
    GameManagerCheckpointArchiveTest.cpp
    GameManagerTest.cpp
    PlayerTest.cpp
    PlayerIDInfoTest.cpp
    GameManagerConfigLoadTest.cpp
    CheatManagerTest.cpp
    DRCInteractManagerTest.cpp
)
