// Full-screen quad with four diagonal taps at c22's offset (texture units) around each pixel.
attribute vec4 i_xPOSITION;
attribute vec2 i_xTEXCOORD0;
#include "common_transform.glsl"
uniform vec4 o_x_C22_xblurOffset_vs;
varying vec2 v_uv;
varying vec4 v_taps0; // (-x, -y) and (+x, -y)
varying vec4 v_taps1; // (-x, +y) and (+x, +y)

void main()
{
    gl_Position = toClip(vec4(i_xPOSITION.xyz, 1.0));
    vec2 o = o_x_C22_xblurOffset_vs.xy;
    v_uv = i_xTEXCOORD0;
    v_taps0 = vec4(i_xTEXCOORD0 - o, i_xTEXCOORD0 + vec2(o.x, -o.y));
    v_taps1 = vec4(i_xTEXCOORD0 + vec2(-o.x, o.y), i_xTEXCOORD0 + o);
}
