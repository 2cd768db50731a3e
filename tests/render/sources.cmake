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
    GFXPrimitiveTest.cpp
    RenderPassContextTest.cpp
)
