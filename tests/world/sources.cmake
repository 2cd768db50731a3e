list(APPEND TYG_WORLD_TEST_SOURCES
    Box3dTest.cpp
    JobSchedulerTest.cpp
    BaseObjectTest.cpp
    ObjectPathTest.cpp
    PlacedObjectsTest.cpp
    PickableTest.cpp
    ActorEventTest.cpp
    ActorComponentTest.cpp
    PickablePlacementTest.cpp
)
