# The default group: every 2D and 3D primitive of the engine draws with it. Each stage lists the
# defines its draws can ask for (the others are switched off at load or never set): every
# combination exists, those an entry never reads as shares of its text without them.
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
vertex default_VS renderPCT_default_VS.glsl *TEXTURE,UV2,TEXTUREUV2,SKINNING,ZINJECT
vertex default_PTambiant_VS renderPCT_default_PTambiant_VS.glsl *TEXTURE,UV2,TEXTUREUV2,SKINNING,ZINJECT
# Vertex-animated frieze strips read only ZINJECT: the wave needs no other define.
vertex frize_PNC3T_VS renderPCT_frize_PNC3T_VS.glsl *TEXTURE,UV2,TEXTUREUV2,SKINNING,ZINJECT
vertex refraction_PCT_VS renderPCT_refraction_VS.glsl *TEXTURE,UV2,TEXTUREUV2,SKINNING,ZINJECT
vertex fluid_PCT_VS renderPCT_fluid_VS.glsl *TEXTURE,UV2,TEXTUREUV2,SKINNING,ZINJECT
# Both fluid entries draw the same surface for now.
vertex fluid2_PCT_VS renderPCT_fluid_VS.glsl *TEXTURE,UV2,TEXTUREUV2,SKINNING,ZINJECT
vertex trail_PCT_VS renderPCT_trail_VS.glsl *TEXTURE,UV2,TEXTUREUV2,SKINNING,ZINJECT
vertex spline_PCT_VS renderPCT_spline_VS.glsl *TEXTURE,UV2,TEXTUREUV2,SKINNING,ZINJECT
# Bezier strips read only ZINJECT; TEXTURE and UV2 come with a separate alpha texture and share
# the text without them.
vertex default_PCT_BezierPatch_VS renderPCT_bezierPatch_VS.glsl *TEXTURE,UV2,ZINJECT
# Animation patches read only ZINJECT, like the Bezier strips: a separate alpha texture adds
# TEXTURE and UV2, which share the text without them.
vertex default_PCT_Patch_VS renderPCT_patch_VS.glsl *TEXTURE,UV2,ZINJECT
pixel default_PS renderPCT_default_PS.glsl *TEXTURE,OUTLINE,ALPHA_TEST,SATURATION,FLUIDGLOW,FLUIDEMBOSS,SEPARATE_ALPHA,COLOR_MASK,BLEND_TEXTURE,STATIC_FOG
pixel refraction_PCT_PS renderPCT_refraction_PS.glsl *TEXTURE,OUTLINE,ALPHA_TEST,SATURATION,FLUIDGLOW,FLUIDEMBOSS,SEPARATE_ALPHA,COLOR_MASK,BLEND_TEXTURE,STATIC_FOG
pixel debug_PS renderPCT_debug_PS.glsl *TEXTURE,OUTLINE,ALPHA_TEST,SATURATION,FLUIDGLOW,FLUIDEMBOSS,SEPARATE_ALPHA,COLOR_MASK,BLEND_TEXTURE,STATIC_FOG
pixel overDraw_PS renderPCT_overDraw_PS.glsl *TEXTURE,OUTLINE,ALPHA_TEST,SATURATION,FLUIDGLOW,FLUIDEMBOSS,SEPARATE_ALPHA,COLOR_MASK,BLEND_TEXTURE,STATIC_FOG
pixel RenderInTexture_PS renderPCT_RenderInTexture_PS.glsl *TEXTURE,OUTLINE,ALPHA_TEST,SATURATION,FLUIDGLOW,FLUIDEMBOSS,SEPARATE_ALPHA,COLOR_MASK,BLEND_TEXTURE,STATIC_FOG
