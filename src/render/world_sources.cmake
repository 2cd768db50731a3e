# Graphic components: actor components, so they build with the world until their own library exists.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AFXPostProcessComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AfterFxComponent.cpp
    # The graphic component base and its ground shadow.
    ${CMAKE_CURRENT_LIST_DIR}/GraphicComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GraphicComponentShadow.cpp
)

# Texture graphic components.
list(APPEND TYG_WORLD_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TextureGraphicComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextureGraphicComponent2D.cpp
)
