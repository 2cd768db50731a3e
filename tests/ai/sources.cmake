list(APPEND TYG_AI_TEST_SOURCES
    EventDelayHandlerTest.cpp
    EventSenderTest.cpp
    ActorSpawnerTest.cpp
    AIManagerTest.cpp
    AILinkUtilsTest.cpp
    AIPlayerUtilsTest.cpp
    utils/AIUtilsPolylinesTest.cpp
    utils/AIUtilsEdgesTest.cpp
)
