list(APPEND TYG_RENDER_GLES2_TEST_SOURCES
    GFXAdapter_OpenGLES2_TexturesTest.cpp
    DXTDecoderTest.cpp
)
