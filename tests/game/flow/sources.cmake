list(APPEND TYG_GAME_TEST_SOURCES
    flow/Q4Q_GameManagerTest.cpp
    flow/Q4Q_GS_InitTest.cpp
)
