list(APPEND TYG_RENDER_GLES2_TEST_SOURCES
    GFXAdapter_OpenGLES2Test.cpp
    GFXAdapter_OpenGLES2_StatesTest.cpp
    GFXAdapter_OpenGLES2_TargetsTest.cpp
    GFXAdapter_OpenGLES2_BuffersTest.cpp
    GFXAdapter_OpenGLES2_VertexStreamsTest.cpp
    GFXAdapter_OpenGLES2_TexturesTest.cpp
    GFXAdapter_OpenGLES2_DrawCallStateTest.cpp
    GFXAdapter_OpenGLES2_DrawCallTest.cpp
    GFXAdapter_OpenGLES2_ShadersTest.cpp
    DXTDecoderTest.cpp
    PackedShaderCompileTest.cpp
    # Screenshot capture, screen transitions and the asynchronous screenshot
    GFXAdapter_OpenGLES2_CaptureTest.cpp
    GFXAdapter_OpenGLES2_VariantsTest.cpp
    GFXAdapter_OpenGLES2_ConstantsTest.cpp
    # 2D set-up, immediate primitives and buffer copies
    GFXAdapter_OpenGLES2_PrimitivesTest.cpp
    GFXAdapter_OpenGLES2_2DTest.cpp
    GFXAdapter_OpenGLES2_DefaultGroupPixelsTest.cpp
    # The mask pass's texture and an atlas polygon drawn
    GFXAdapter_OpenGLES2_MaskPassTest.cpp
    AtlasGraphicComponentPixelsTest.cpp
    # Patches, splines and trail ribbons on the patch grids
    GFXAdapter_OpenGLES2_PatchesTest.cpp
    # The animation patch shader's pictures, by hand-filled buffers
    GFXAdapter_OpenGLES2_PatchPixelsTest.cpp
    # An animated character's patches drawn by its scene
    AnimMeshScenePixelsTest.cpp
    # The light animation component's character filed and drawn through a view
    AnimLightComponentPixelsTest.cpp
    # An actor's curve drawn by its curve renderer
    BezierCurveRendererComponentPixelsTest.cpp
)
# Full-screen after-effects
list(APPEND TYG_RENDER_GLES2_TEST_SOURCES GFXAdapter_OpenGLES2_AfterFxTest.cpp)
# Baked vertex animation batched by the animation manager and drawn through a view
list(APPEND TYG_RENDER_GLES2_TEST_SOURCES AMVPixelsTest.cpp)
# Frieze meshes finished and uploaded by the frieze, drawn with the packed shaders
list(APPEND TYG_RENDER_GLES2_TEST_SOURCES FriseMeshPixelsTest.cpp)
