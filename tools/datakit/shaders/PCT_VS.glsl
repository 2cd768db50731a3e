// Position, colour and texture coordinate passed through: text, full-screen and movie quads.
attribute vec4 i_xPOSITION;
attribute vec4 i_xCOLOR0;
attribute vec2 i_xTEXCOORD0;
#include "common_transform.glsl"
varying vec4 v_color;
varying vec2 v_uv;

void main()
{
    gl_Position = toClip(vec4(i_xPOSITION.xyz, 1.0));
    v_color = i_xCOLOR0;
    v_uv = i_xTEXCOORD0;
}
