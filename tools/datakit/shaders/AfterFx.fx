# Full-screen effects. For now both vertex entries pass the quad through and the pixel entries
# copy the texture; "*named": seventeen defines are too many to combine all.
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
vertex blur_VS PCT_VS.glsl *named
vertex PCT1_VS PCT_VS.glsl *named
pixel BigBlur_PS afterFx_copy_PS.glsl *named
pixel CopyOverDraw_PS afterFx_copy_PS.glsl *named
