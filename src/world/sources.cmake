list(APPEND TYG_WORLD_SOURCES
    AABB3d.cpp
    DepthRange.cpp
    Scheduler.cpp
    BaseObject.cpp
    ObjectPath.cpp
    Scene.cpp
    Actor.cpp
    Bind.cpp
    ActorEventRegistry.cpp
    Actor_Template.cpp
    ActorComponent_Template.cpp
    ActorComponent.cpp
    SpawnManagerComponent.cpp
    SubSceneActor.cpp
    Pickable.cpp
    TemplatePickable.cpp
    WorldUpdateElement.cpp
    WorldUpdate.cpp
    WorldUpdateFrame.cpp
    N3dTree.cpp
    WorldManager.cpp
    ActorSpawning.cpp
    World.cpp
    ActorsManager.cpp
    ActorSpawnPoolManager.cpp
    WorldLogicLoader.cpp
    SceneLoading.cpp
    WaypointsManager.cpp
    RegionsManager.cpp
    VirtualLinksManager.cpp
)
# Least forms of the neighbours placed objects call, until their own libraries exist.
include(${CMAKE_CURRENT_LIST_DIR}/../camera/world_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../physics/world_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../gameplay/world_sources.cmake)
list(APPEND TYG_WORLD_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FriezeConnectionResult.cpp) # travels with the scene data
include(${CMAKE_CURRENT_LIST_DIR}/../ai/world_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../ui/world_sources.cmake)
# Graphic components.
include(${CMAKE_CURRENT_LIST_DIR}/../render/world_sources.cmake)
