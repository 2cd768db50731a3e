# Graphic components: actor components, so they build with the world until their own library exists.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AFXPostProcessComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AfterFxComponent.cpp
    # The graphic component base and its ground shadow.
    ${CMAKE_CURRENT_LIST_DIR}/GraphicComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GraphicComponentShadow.cpp
)

# Fog boxes, reflections, colour data and static meshes.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FogBoxComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReflectionComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colorComputerComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StaticMeshVertexComponent.cpp
)
# Visual update job of the animated components.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/JobUpdateVisual.cpp
)
# Texture graphic components.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TextureGraphicComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextureGraphicComponent2D.cpp
)
# The atlas components: the flip-book and the single-entry mesh.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AtlasAnimationComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AtlasGraphicComponent.cpp
)
