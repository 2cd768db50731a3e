attribute vec4 i_xPOSITION;
attribute vec4 i_xCOLOR0;
attribute vec2 i_xTEXCOORD0;
uniform vec4 o_x_C0_xworldViewProj_vs[4];
varying vec4 v_color;
varying vec2 v_uv;

void main()
{
    // Row vectors: c0-c3 are the matrix rows, which mat4 takes as columns.
    gl_Position = mat4(o_x_C0_xworldViewProj_vs[0], o_x_C0_xworldViewProj_vs[1], o_x_C0_xworldViewProj_vs[2],
                       o_x_C0_xworldViewProj_vs[3]) * i_xPOSITION;
    v_color = i_xCOLOR0;
#ifdef TEXTURE
    v_uv = i_xTEXCOORD0;
#else
    v_uv = vec2(0.0);
#endif
}
