list(APPEND TYG_RENDER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UVAtlasManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/View.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrustumDesc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapterBuffers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertexBufferManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZListManager.cpp
)
