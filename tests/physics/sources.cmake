list(APPEND TYG_PHYSICS_TEST_SOURCES
    GameMaterialTest.cpp
    PolyLineTest.cpp
)
list(APPEND TYG_PHYSICS_TEST_SOURCES
    components/TimedSpawnerDataTest.cpp
)
# The physics world's pools, islands and queries.
list(APPEND TYG_PHYSICS_TEST_SOURCES
    PhysWorldTest.cpp
)
