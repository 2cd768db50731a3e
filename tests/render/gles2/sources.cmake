list(APPEND TYG_RENDER_GLES2_TEST_SOURCES
    GFXAdapter_OpenGLES2_BuffersTest.cpp
    GFXAdapter_OpenGLES2_VertexStreamsTest.cpp
)
