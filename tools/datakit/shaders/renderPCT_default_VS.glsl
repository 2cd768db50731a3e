attribute vec4 i_xPOSITION;
attribute vec4 i_xCOLOR0;
attribute vec2 i_xTEXCOORD0;
attribute vec2 i_xTEXCOORD1;
attribute vec4 i_xBLENDINDICES;
#include "common_transform.glsl"
uniform vec4 o_x_C4_xuvAnim0_vs[2];
uniform vec4 o_x_C10_xuvAnim1_vs[2];
uniform vec4 o_x_C12_xglobalColor_vs;
#ifdef SKINNING
// Three registers per bone: the first three columns of its matrix.
uniform vec4 o_x_C30_xbones_vs[210];
#endif
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

#include "common_uv.glsl"

void main()
{
    vec4 position = vec4(i_xPOSITION.xyz, 1.0);
#ifdef SKINNING
    int bone = int(i_xBLENDINDICES.x * 255.0 + 0.5) * 3;
    position = vec4(dot(position, o_x_C30_xbones_vs[bone]), dot(position, o_x_C30_xbones_vs[bone + 1]),
                    dot(position, o_x_C30_xbones_vs[bone + 2]), 1.0);
#endif
    gl_Position = toClip(position);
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
