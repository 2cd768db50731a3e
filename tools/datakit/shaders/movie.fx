# Movie frames: the picture, and its alpha from a second texture when it has one.
define USE_ALPHA_TEXTURE
vertex VS_Movie PCT_VS.glsl *
pixel PS_Movie movie_PS.glsl *
