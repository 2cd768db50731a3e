list(APPEND TYG_PHYSICS_SOURCES
    PhysShape.cpp
    PhysWorld.cpp
    StimsManager.cpp
)
