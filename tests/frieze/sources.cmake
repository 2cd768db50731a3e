list(APPEND TYG_FRIEZE_TEST_SOURCES
    FriseSerializeTest.cpp
    FriseTemplateTest.cpp
)

# Fluid edge records.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    fluid/EdgeFluidTest.cpp
    fluid/EdgeFluidLevelTest.cpp
    fluid/DataFluidTest.cpp
)

# The frieze configuration.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    config/FriseConfigLoadTest.cpp
    config/FriseConfigTest.cpp
)

# The build state, the edge list and the corner pass.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    FriseBuildStateTest.cpp
    FriseEdgeListTest.cpp
    FriseCornerPassTest.cpp
)

# Collision polylines and their physics.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    FriseCollisionPolylinesTest.cpp
    FrisePhysicsTest.cpp
)

# Collision lines: offset-line points, collision runs and collision points.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    FriseOffsetPointsTest.cpp
    FriseCollisionRunsTest.cpp
    FriseCollisionPointsTest.cpp
)

# The collision steps end to end, from points to polylines in the physics world.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    FriseCollisionPipelineTest.cpp
)

# Collision builders, fluid edge colours and materials, edge tests.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    FriseCollisionBuildersTest.cpp
    FriseFluidEdgesTest.cpp
)

# Mesh building: vertex welding, the fill mesh, index-list pruning and mesh elements.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    build/WeldMeshDataTest.cpp
    build/FriseMeshElementsTest.cpp
    build/FriseFillMeshTest.cpp
)

# Mesh building: shared builder operations, run strips, run u lengths and build method 1.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    build/FriseBuilderOpsTest.cpp
    build/FriseRunStripTest.cpp
    build/FriseRunUTest.cpp
    build/FriseSingleStripTest.cpp
)

# Capped strips (build methods 2, 6 and 13), fill quads and fill offset.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    build/FriseCapStripTest.cpp
    build/FriseFillQuadsTest.cpp
)

# Mesh building: finishing, upload, release and the overlay wave.
list(APPEND TYG_FRIEZE_TEST_SOURCES
    build/FriseMeshFinishTest.cpp
)
