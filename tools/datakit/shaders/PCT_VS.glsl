// Position, colour and texture coordinate passed through: full-screen and movie quads.
attribute vec4 i_xPOSITION;
attribute vec4 i_xCOLOR0;
attribute vec2 i_xTEXCOORD0;
uniform vec4 o_x_C0_xworldViewProj_vs[4];
varying vec4 v_color;
varying vec2 v_uv;

void main()
{
    gl_Position = mat4(o_x_C0_xworldViewProj_vs[0], o_x_C0_xworldViewProj_vs[1], o_x_C0_xworldViewProj_vs[2],
                       o_x_C0_xworldViewProj_vs[3]) * vec4(i_xPOSITION.xyz, 1.0);
    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
    v_color = i_xCOLOR0;
    v_uv = i_xTEXCOORD0;
}
