# The default group: every 2D and 3D primitive of the engine draws with it. "*named" builds every
# combination of the defines an entry's text reads; a key with any other define is missing.
define FOGBOX1
define FOGBOX2
define TEXTURE
define VERTEX_NORMAL
define NORMAL_MAP
define UV2
define LIGHT3D
define SKINNING
define LIGHT
define STATIC_FOG
define DEBUG
define SEPARATE_ALPHA
define BLEND_TEXTURE
define TEXTUREUV2
define ZINJECT
define USE_BACKLIGHT
define REFLECTION
define FLUIDGLOW
define FLUIDEMBOSS
define FLUIDVPOS
define ALPHA_TEST
define OUTLINE
define COLOR_MASK
define SATURATION
vertex default_VS renderPCT_default_VS.glsl *named
vertex default_PTambiant_VS renderPCT_default_PTambiant_VS.glsl *named
vertex refraction_PCT_VS renderPCT_refraction_VS.glsl *named
vertex fluid_PCT_VS renderPCT_fluid_VS.glsl *named
# Both fluid entries draw the same surface for now.
vertex fluid2_PCT_VS renderPCT_fluid_VS.glsl *named
pixel default_PS renderPCT_default_PS.glsl *named
pixel refraction_PCT_PS renderPCT_refraction_PS.glsl *named
pixel debug_PS renderPCT_debug_PS.glsl *named
pixel overDraw_PS renderPCT_overDraw_PS.glsl *named
pixel RenderInTexture_PS renderPCT_RenderInTexture_PS.glsl *named
