list(APPEND TYG_WORLD_SOURCES
    AABB3d.cpp
    DepthRange.cpp
    Scheduler.cpp
    BaseObject.cpp
    ObjectPath.cpp
    Scene.cpp
    Actor.cpp
    ActorEventRegistry.cpp
    Actor_Template.cpp
    ActorComponent_Template.cpp
    ActorComponent.cpp
    SubSceneActor.cpp
    Pickable.cpp
    TemplatePickable.cpp
    WorldUpdateElement.cpp
    WorldUpdate.cpp
    WorldManager.cpp
    World.cpp
)
# Least forms of the neighbours placed objects call, until their own libraries exist.
include(${CMAKE_CURRENT_LIST_DIR}/../render/world_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../camera/world_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../frieze/world_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../physics/world_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../gameplay/world_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../game_management/world_sources.cmake)
