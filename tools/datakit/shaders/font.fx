# Text: glyph coverage in the texture's alpha, the outline's in its red.
define OUTLINE
define GRADIENT
define ZINJECT
vertex VertScene PCT_VS.glsl *
pixel PixFont font_PixFont.glsl *
