attribute vec4 i_xPOSITION;
attribute vec4 i_xCOLOR0;
attribute vec2 i_xTEXCOORD0;
#include "common_transform.glsl"
uniform vec4 o_x_C12_xglobalColor_vs;
varying vec4 v_color;
varying vec2 v_uv;

void main()
{
    gl_Position = toClip(vec4(i_xPOSITION.xyz, 1.0));
    v_color = i_xCOLOR0 * o_x_C12_xglobalColor_vs;
    // Impostors show render targets, whose texture coordinates count v from the target's top
    // as its viewports do; GL's rows count from the bottom.
    v_uv = vec2(i_xTEXCOORD0.x, 1.0 - i_xTEXCOORD0.y);
}
