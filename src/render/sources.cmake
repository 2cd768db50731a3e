list(APPEND TYG_RENDER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXMaterialParams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXMatAnimImpostor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXMaterialShader_Template.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXMaterialShaderManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXMaterialTexturePathSet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXMaterialTextureSet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFX_UVANIM.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXMaterial.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXMaterialSerializable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UVAtlasManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/View.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrustumDesc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapterBuffers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapterFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapterShaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapter_shaderManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShaderFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TYG_shader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapterMaterial.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertexBufferManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZListManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderPassAlgo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderTarget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFX_LightManager_Model0.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MaskResolvePrimitive.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFX_AsyncScreenShotResultData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapter_screenTransitionManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FogManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AFXPostProcess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AFX_Params.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZListViewNode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFX_Zlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderPassContext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AMVRenderData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXPrimitive.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UVdata.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXPrimitiveParam.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NormalLightingParam.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertexFormats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorldViewProj.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFX_LightManager_Base.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TYG_Mesh.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mesh3DPrim.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mesh3D.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mesh3DResource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Quad2DPrim.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Quad3DPrim.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Quad3DPrimImpostor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuadFrameBlendPrim.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubRenderParam.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubRenderParam_ClearColor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubRenderParam_Lighting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubRenderParam_Misc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubRenderParam_Mask.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderParamManager.cpp
)

# UV atlases, dynamic atlas objects and the shader buffer.
list(APPEND TYG_RENDER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UVAtlas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AtlasDynamicObject.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GFXAdapter_shaderBuffer.cpp
)
# Trail ribbons
list(APPEND TYG_RENDER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Trail_Template.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Trail.cpp
)
# Bezier strips: patches evaluated by the vertex shader.
list(APPEND TYG_RENDER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BezierPatchParams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BezierPatchContainer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BezierCurveRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BezierCurveRenderer_Template.cpp
)
