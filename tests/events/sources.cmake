list(APPEND TYG_EVENTS_TEST_SOURCES
    EventTest.cpp
    EventManagerTest.cpp
    EventsInDataTest.cpp
    EventFamiliesTest.cpp
    PauseAndPositionEventsTest.cpp
    PlayerPhysicsEventsTest.cpp
    MovementCameraEventsTest.cpp
    ContactDisplayDialogEventsTest.cpp
    StimsAndJobsEventsTest.cpp
    PlayerCheckpointEventsTest.cpp
    EventRegistrationTest.cpp
    SoundEventsTest.cpp
    RemainingEventsTest.cpp
    ManagerOnlyEventsTest.cpp
)
