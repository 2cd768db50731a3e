list(APPEND TYG_PHYSICS_SOURCES
    GameMaterialManager.cpp
    GameMaterial_Template.cpp
    PhysCollisionSolver.cpp
    PhysShape.cpp
    PhysWorld.cpp
    StimsManager.cpp
)
# Records that physics components read.
list(APPEND TYG_PHYSICS_SOURCES
    components/TimedSpawnerData.cpp
)
# Bodies in pools, islands by depth, the moving polyline shape.
list(APPEND TYG_PHYSICS_SOURCES
    PhysBody.cpp
    PhysCollidable.cpp
    PhysIsland.cpp
    PhysShapeMovingPolyline.cpp
)
