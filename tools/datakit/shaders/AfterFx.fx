# Full-screen effects: the blur passes ("blur_VS" + "BigBlur_PS", "GAUSS" for the fluid blur) and
# one merged pass ("PCT1_VS" + "mergedEffect_PS") whose defines switch the effects. Vertex entries
# read no define: the adapter asks them for none. The merged pass lists only the combinations
# that the combination rule lets through: blur, glow, colour correction and blend-value freely,
# the effects that rewrite the picture one at a time (noise also with fish-eye or old TV).
define GLOW
define REFRACTION
define TONEMAP
define BLUR
define TILE
define MOSAIC
define EYEFISH
define MIRROR
define OLD_TV
define NEGATIF
define NOISE
define SATURATION
define COLOR_CORRECTION
define EDGEDETECTION
define GAUSS
define RADIAL
define BLEND_VALUE
vertex blur_VS afterFx_blur_VS.glsl -
vertex PCT1_VS PCT_VS.glsl -
pixel BigBlur_PS afterFx_BigBlur_PS.glsl *GAUSS
pixel AddMul_PS afterFx_addMul_PS.glsl -
pixel ColorOverDraw_PS afterFx_colorOverDraw_PS.glsl -
pixel CopyOverDraw_PS afterFx_copy_PS.glsl -
pixel mergedEffect_PS afterFx_mergedEffect_PS.glsl *BLUR,GLOW,COLOR_CORRECTION,BLEND_VALUE BLUR+GLOW+TONEMAP BLUR+GLOW+TONEMAP+BLEND_VALUE TILE TILE+BLEND_VALUE MOSAIC MOSAIC+BLEND_VALUE MIRROR MIRROR+BLEND_VALUE NEGATIF NEGATIF+BLEND_VALUE EYEFISH EYEFISH+BLEND_VALUE EYEFISH+NOISE EYEFISH+NOISE+BLEND_VALUE OLD_TV OLD_TV+BLEND_VALUE OLD_TV+NOISE OLD_TV+NOISE+BLEND_VALUE NOISE NOISE+BLEND_VALUE REFRACTION REFRACTION+BLEND_VALUE
pixel KaleiPass_PS afterFx_copy_PS.glsl -
pixel DebugPass_PS afterFx_copy_PS.glsl -
