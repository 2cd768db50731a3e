list(APPEND TYG_RENDER_TEST_SOURCES
    ZListManagerTest.cpp
    GFXAdapterTest.cpp
    GFXAdapterBuffersTest.cpp
    VertexBufferManagerTest.cpp
    GFXAdapter_CommonTest.cpp
    RenderPassAlgoTest.cpp
    ViewTest.cpp
    ViewMatrixTest.cpp
    CameraTest.cpp
    VertexFormatsTest.cpp
    WorldViewProjTest.cpp
    AMVRenderDataTest.cpp
    GFXPrimitiveTest.cpp
    GFXMaterialShader_TemplateTest.cpp
    GFXMaterialTest.cpp
    GFXAdapterMaterialTest.cpp
    RenderPassContextTest.cpp
    FogManagerTest.cpp
    AFXPostProcessTest.cpp
    AFX_ParamsTest.cpp
    GFXAdapter_screenTransitionManagerTest.cpp
    TYG_MeshTest.cpp
    TYG_shaderTest.cpp
    Mesh3DPrimTest.cpp
    Mesh3DTest.cpp
    Mesh3DResourceTest.cpp
    Quad3DPrimTest.cpp
    Quad3DPrimImpostorTest.cpp
    GFX_LightManager_Model0Test.cpp
    RenderParamManagerTest.cpp
    SubRenderParamTest.cpp
    FrameDrawTest.cpp
    TextureTest.cpp
)

# UV atlases, dynamic atlas objects and the shader buffer.
list(APPEND TYG_RENDER_TEST_SOURCES
    UVAtlasTest.cpp
    UVAtlasManagerTest.cpp
    AtlasDynamicObjectTest.cpp
    GFXAdapter_shaderBufferTest.cpp
)
# Trail ribbons
list(APPEND TYG_RENDER_TEST_SOURCES
    TrailTest.cpp
)

# The after-effect components.
list(APPEND TYG_RENDER_TEST_SOURCES
    AfterFxComponentTest.cpp
    AFXPostProcessComponentTest.cpp
)

# Visual update job of the animated components.
list(APPEND TYG_RENDER_TEST_SOURCES
    JobUpdateVisualTest.cpp
)

# Fog boxes, reflections, colour data and static meshes.
list(APPEND TYG_RENDER_TEST_SOURCES
    FogBoxComponentTest.cpp
    StaticMeshVertexComponentTest.cpp
)

# Texture graphic components.
list(APPEND TYG_RENDER_TEST_SOURCES
    TextureGraphicComponentTest.cpp
)

# The graphic component base and its ground shadow.
list(APPEND TYG_RENDER_TEST_SOURCES
    GraphicComponentTest.cpp
    GraphicComponentShadowTest.cpp
)

# The atlas flip-book component.
list(APPEND TYG_RENDER_TEST_SOURCES
    AtlasAnimationComponentTest.cpp
    AtlasGraphicComponentTest.cpp
    Mesh3DComponentTest.cpp
    MaskResolvePrimitiveTest.cpp
)
# Bezier strips.
list(APPEND TYG_RENDER_TEST_SOURCES
    BezierCurveRendererTest.cpp
)
