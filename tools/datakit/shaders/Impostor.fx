# Impostors: pictures of 3D objects drawn as textured quads.
vertex Impostor_VS Impostor_VS.glsl *
pixel Impostor_PS Impostor_PS.glsl *
