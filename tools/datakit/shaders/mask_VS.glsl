attribute vec4 i_xPOSITION;
attribute vec4 i_xCOLOR0;
attribute vec2 i_xTEXCOORD0;
#include "common_transform.glsl"
#include "common_uv.glsl"
uniform vec4 o_x_C4_xuvAnim0_vs[2];
uniform vec4 o_x_C12_xglobalColor_vs;
varying vec4 v_color;
varying vec2 v_uv;
// The screen position (0..1) the mask is read at.
varying vec2 v_screen;

void main()
{
    gl_Position = toClip(vec4(i_xPOSITION.xyz, 1.0));
    v_color = i_xCOLOR0 * o_x_C12_xglobalColor_vs;
    v_uv = animateUV(i_xTEXCOORD0, o_x_C4_xuvAnim0_vs[0], o_x_C4_xuvAnim0_vs[1]);
    v_screen = (gl_Position.xy / gl_Position.w) * 0.5 + 0.5;
}
