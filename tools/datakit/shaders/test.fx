# A small group for tests: one entry per stage, two defines, every combination.
define TEXTURE
define ALPHA_TEST
vertex test_VS test_VS.glsl *
pixel test_PS test_PS.glsl *
