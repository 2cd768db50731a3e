list(APPEND TYG_FRIEZE_SOURCES
    Frise.cpp
    FriseRecords.cpp
    MetaFrieze.cpp
)

# The frieze configuration and its records.
list(APPEND TYG_FRIEZE_SOURCES
    config/CollisionFrieze.cpp
    config/CollisionTexture.cpp
    config/FillConfig.cpp
    config/FluidConfig.cpp
    config/FluidFriseLayer.cpp
    config/Frieze3DConfig.cpp
    config/FriseConfig.cpp
    config/FriseTextureConfig.cpp
    config/Mesh3dConfig.cpp
    config/VertexAnim.cpp
)

# Fluid edge records and the fluid's least runtime forms.
list(APPEND TYG_FRIEZE_SOURCES
    fluid/EdgeProcessData.cpp
    fluid/EdgeData.cpp
    fluid/EdgeFluid.cpp
    fluid/EdgeFluidLevel.cpp
    fluid/DataFluid.cpp
)

# The build state, the edge list and the corner pass.
list(APPEND TYG_FRIEZE_SOURCES
    FriseBuildState.cpp
    FriseEdgeList.cpp
    FriseCornerPass.cpp
)

# Collision polylines: cleaning, creation, release, connection and their physics bodies.
list(APPEND TYG_FRIEZE_SOURCES
    FriseCollisionPolylines.cpp
    FrisePhysics.cpp
)

# Collision lines: offset-line points, collision runs and collision points.
list(APPEND TYG_FRIEZE_SOURCES
    FriseCollisionRuns.cpp
    FriseCollisionPoints.cpp
    build/FriseCornerCurve.cpp
    build/FriseOffsetLinePoints.cpp
)

# Collision builders, fluid edge colours and materials, edge tests.
list(APPEND TYG_FRIEZE_SOURCES
    build/FriseCapColors.cpp
    build/FriseCollisionBuilders.cpp
    build/FriseFluidEdges.cpp
)

# Mesh building: vertex welding, the fill mesh, index-list pruning and mesh elements.
list(APPEND TYG_FRIEZE_SOURCES
    build/WeldMeshData.cpp
    build/FriseFillMesh.cpp
    build/FriseMeshElements.cpp
)

# Mesh building: shared builder operations, run strips, run u lengths and build method 1.
list(APPEND TYG_FRIEZE_SOURCES
    build/FriseBuilderOps.cpp
    build/FriseRunStrip.cpp
    build/FriseRunU.cpp
    build/FriseSingleStrip.cpp
)

# Capped strips (build methods 2, 6 and 13), fill quads and fill offset.
list(APPEND TYG_FRIEZE_SOURCES
    build/FriseCapStrip.cpp
    build/FriseFillQuads.cpp
)

# Mesh building: finishing, upload, release and the overlay wave.
list(APPEND TYG_FRIEZE_SOURCES
    build/FriseMeshFinish.cpp
)
