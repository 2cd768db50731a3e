# Text: glyph coverage in the texture's alpha, the outline's in its red.
define OUTLINE
define GRADIENT
define ZINJECT
vertex VertScene font_VertScene.glsl *
pixel PixFont font_PixFont.glsl *
