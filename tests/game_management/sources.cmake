list(APPEND TYG_GAME_MANAGEMENT_TEST_SOURCES
    GameManagerTest.cpp
    PlayerTest.cpp
    PlayerIDInfoTest.cpp
    GameManagerConfigLoadTest.cpp
)
