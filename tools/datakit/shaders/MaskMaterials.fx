# Mask materials: the mask pass draws shapes into one channel, masked materials read it back.
define ALPHA_TEST
vertex mask_VS mask_VS.glsl *
vertex mask_frize_PNC3T_VS mask_frize_PNC3T_VS.glsl *
pixel maskedMat_PS mask_maskedMat_PS.glsl *
pixel maskMat_PS mask_maskMat_PS.glsl *
