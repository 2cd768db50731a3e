list(APPEND TYG_RENDER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UVAtlasManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/View.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrustumDesc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZListManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZListViewNode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFX_Zlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderPassContext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXPrimitive.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXPrimitiveParam.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NormalLightingParam.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertexFormats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorldViewProj.cpp
)
