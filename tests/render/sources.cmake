list(APPEND TYG_RENDER_TEST_SOURCES
    ZListManagerTest.cpp
    GFXAdapterTest.cpp
    GFXAdapterBuffersTest.cpp
    VertexBufferManagerTest.cpp
    ViewTest.cpp
)
