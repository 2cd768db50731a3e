// Engine matrices take row vectors: c0-c3 are the rows of world x view x projection, so a
// position is x c0 + y c1 + z c2 + w c3 (mat4 takes them as columns).
attribute vec4 i_xPOSITION;
attribute vec4 i_xCOLOR0;
attribute vec2 i_xTEXCOORD0;
attribute vec2 i_xTEXCOORD1;
attribute vec4 i_xBLENDINDICES;
uniform vec4 o_x_C0_xworldViewProj_vs[4];
uniform vec4 o_x_C4_xuvAnim0_vs[2];
uniform vec4 o_x_C10_xuvAnim1_vs[2];
uniform vec4 o_x_C12_xglobalColor_vs;
uniform vec4 o_x_C13_xzInject_vs;
#ifdef SKINNING
// Three registers per bone: the first three columns of its matrix.
uniform vec4 o_x_C30_xbones_vs[210];
#endif
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

// c4 (or c10): the 2 x 2 part by axes; c5 (c11): translation, then the shader scale.
vec2 animateUV(vec2 uv, vec4 axes, vec4 move)
{
    return (axes.xy * uv.x + axes.zw * uv.y + move.xy) * move.zw;
}

void main()
{
    vec4 position = vec4(i_xPOSITION.xyz, 1.0);
#ifdef SKINNING
    int bone = int(i_xBLENDINDICES.x * 255.0 + 0.5) * 3;
    position = vec4(dot(position, o_x_C30_xbones_vs[bone]), dot(position, o_x_C30_xbones_vs[bone + 1]),
                    dot(position, o_x_C30_xbones_vs[bone + 2]), 1.0);
#endif
    gl_Position = mat4(o_x_C0_xworldViewProj_vs[0], o_x_C0_xworldViewProj_vs[1], o_x_C0_xworldViewProj_vs[2],
                       o_x_C0_xworldViewProj_vs[3]) * position;
    // Depth comes out as 0..1 of the clip w; GL wants -1..1.
#ifdef ZINJECT
    gl_Position.z = (o_x_C13_xzInject_vs.x * 2.0 - 1.0) * gl_Position.w;
#else
    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
#endif
    v_color = i_xCOLOR0 * o_x_C12_xglobalColor_vs;
#ifdef TEXTURE
    v_uv = animateUV(i_xTEXCOORD0, o_x_C4_xuvAnim0_vs[0], o_x_C4_xuvAnim0_vs[1]);
#else
    v_uv = vec2(0.0);
#endif
#ifdef UV2
#ifdef TEXTUREUV2
    v_uv2 = animateUV(i_xTEXCOORD1, o_x_C10_xuvAnim1_vs[0], o_x_C10_xuvAnim1_vs[1]);
#else
    v_uv2 = animateUV(i_xTEXCOORD0, o_x_C10_xuvAnim1_vs[0], o_x_C10_xuvAnim1_vs[1]);
#endif
#else
    v_uv2 = v_uv;
#endif
}
