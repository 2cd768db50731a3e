list(APPEND TYG_PHYSICS_SOURCES
    PhysCollisionSolver.cpp
    PhysShape.cpp
    PhysWorld.cpp
    StimsManager.cpp
)
