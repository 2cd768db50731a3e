// The mask pass's vertex-animated frieze strip: the strip moves as renderPCT_frize_PNC3T_VS
// moves it, so that its mask covers what the default pass draws.
attribute vec4 i_xPOSITION;
attribute vec4 i_xCOLOR0;
attribute vec2 i_xTEXCOORD0;
attribute vec4 i_xTEXCOORD1;
attribute vec4 i_xTEXCOORD2;
#include "common_transform.glsl"
#include "common_uv.glsl"
#include "common_frize_wave.glsl"
uniform vec4 o_x_C4_xuvAnim0_vs[2];
uniform vec4 o_x_C12_xglobalColor_vs;
uniform vec4 o_x_C22_xwave_vs[2];
varying vec4 v_color;
varying vec2 v_uv;
// The screen position (0..1) the mask is read at.
varying vec2 v_screen;

void main()
{
    vec4 position = vec4(i_xPOSITION.xyz, 1.0);
    position.xy += waveOffset(i_xTEXCOORD1, i_xTEXCOORD2, o_x_C22_xwave_vs[0], o_x_C22_xwave_vs[1]);
    gl_Position = toClip(position);
    v_color = i_xCOLOR0 * o_x_C12_xglobalColor_vs;
    v_uv = animateUV(i_xTEXCOORD0, o_x_C4_xuvAnim0_vs[0], o_x_C4_xuvAnim0_vs[1]);
    v_screen = (gl_Position.xy / gl_Position.w) * 0.5 + 0.5;
}
