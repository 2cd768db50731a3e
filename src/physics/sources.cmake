list(APPEND TYG_PHYSICS_SOURCES
    PhysShape.cpp
)
