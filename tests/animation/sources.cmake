list(APPEND TYG_ANIMATION_TEST_SOURCES
    blendtree/ProceduralInputDataTest.cpp
)
# The 3D animation player's evaluation step.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    Animation3DPlayerTest.cpp
)
# Cooked 2D skeletons, their bones, poses and polylines.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimSkeletonTest.cpp
)
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimBoneTest.cpp
    AnimBoneDynTest.cpp
    AnimGlobalDataTest.cpp
)
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimPolylineBankTest.cpp
)
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimSkeletonResourceTest.cpp
)
# Patch banks: the cooked format, binding and posing, the resource.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimPatchBankTest.cpp
    AnimPatchBankResourceTest.cpp
    AnimTemplateTest.cpp
)
# Animation tracks: the cooked track, its sampling, frame caches, marker events, the manager's
# path registry and track loader, and the track resource.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimTrackTest.cpp
    AnimTrackSamplingTest.cpp
    AnimFrameCacheTest.cpp
    AnimMarkerEventTest.cpp
    AnimManagerTest.cpp
    AnimManagerAMVTest.cpp
    AnimTrackResourceTest.cpp
    AnimTrackBundleTest.cpp
)
# Animation resource packages, texture banks, bank id redirects and sub-animation sets.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimResourcePackageTest.cpp
    SubAnimSetTest.cpp
    SubAnimSetBundleTest.cpp
)
# Sub-animations: their data, handles and playback.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    SubAnimTest.cpp
)
# The per-frame animation info, template switches and the patch depth list.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimInfoTest.cpp
    AnimPatchZListTest.cpp
    AnimInfoGoldenTest.cpp
)
# The patch draw and the anim mesh scene primitive.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimDrawTest.cpp
    AnimMeshSceneTest.cpp
)
# Components that pose the 2D animation from outside: the simple-anim renderer and the basic IK.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    RenderSimpleAnimComponentTest.cpp
    AnimLightComponentTemplateTest.cpp
    BasicIKComponentTest.cpp
)
# The play-animation list.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    PlayAnimComponentTest.cpp
)
# Baked vertex animation: the "asc" data, its instances, the vertex fill and the resource.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimMeshVertexTest.cpp
    AnimMeshVertexFillTest.cpp
    AnimMeshVertexResourceTest.cpp
)
# The anim mesh vertex component and its pet variant.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimMeshVertexComponentTest.cpp
    AnimMeshVertexPetComponentTest.cpp
)
# The procedural bone registry and the random bank change component.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    ProceduralBoneComponentTest.cpp
    RandomAnimBankChangeComponentTest.cpp
)
# A character for the light animated component, written to a bundle and loaded as the game does.
list(APPEND TYG_ANIMATION_TEST_SOURCES
    AnimLightCharacterLoadTest.cpp
    AnimLightComponentEventsTest.cpp
    AnimLightComponentPlaybackTest.cpp
    AnimLightComponentDrawTest.cpp
)
