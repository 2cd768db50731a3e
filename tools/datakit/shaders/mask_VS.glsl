attribute vec4 i_xPOSITION;
attribute vec4 i_xCOLOR0;
attribute vec2 i_xTEXCOORD0;
uniform vec4 o_x_C0_xworldViewProj_vs[4];
uniform vec4 o_x_C4_xuvAnim0_vs[2];
uniform vec4 o_x_C12_xglobalColor_vs;
varying vec4 v_color;
varying vec2 v_uv;
// The screen position (0..1) the mask is read at.
varying vec2 v_screen;

void main()
{
    gl_Position = mat4(o_x_C0_xworldViewProj_vs[0], o_x_C0_xworldViewProj_vs[1], o_x_C0_xworldViewProj_vs[2],
                       o_x_C0_xworldViewProj_vs[3]) * vec4(i_xPOSITION.xyz, 1.0);
    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
    v_color = i_xCOLOR0 * o_x_C12_xglobalColor_vs;
    vec4 axes = o_x_C4_xuvAnim0_vs[0];
    vec4 move = o_x_C4_xuvAnim0_vs[1];
    v_uv = (axes.xy * i_xTEXCOORD0.x + axes.zw * i_xTEXCOORD0.y + move.xy) * move.zw;
    v_screen = (gl_Position.xy / gl_Position.w) * 0.5 + 0.5;
}
