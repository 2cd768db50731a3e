list(APPEND TYG_RENDER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UVAtlasManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/View.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrustumDesc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZListManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderPassAlgo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderTarget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFX_LightManager_Model0.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFX_AsyncScreenShotResultData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapter_screenTransitionManager.cpp
)
