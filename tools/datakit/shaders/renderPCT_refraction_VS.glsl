attribute vec4 i_xPOSITION;
attribute vec4 i_xCOLOR0;
attribute vec2 i_xTEXCOORD0;
#include "common_transform.glsl"
uniform vec4 o_x_C12_xglobalColor_vs;
varying vec4 v_color;
varying vec2 v_uv;
// The screen position (0..1) the refraction buffer is read at.
varying vec2 v_uv2;

void main()
{
    gl_Position = toClip(vec4(i_xPOSITION.xyz, 1.0));
    v_color = i_xCOLOR0 * o_x_C12_xglobalColor_vs;
#ifdef TEXTURE
    v_uv = i_xTEXCOORD0;
#else
    v_uv = vec2(0.0);
#endif
    v_uv2 = (gl_Position.xy / gl_Position.w) * 0.5 + 0.5;
}
