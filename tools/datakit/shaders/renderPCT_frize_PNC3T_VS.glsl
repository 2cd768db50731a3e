// A vertex-animated frieze strip (VertexPNC3T). Per vertex, texcoord 1 = (x frequency,
// y frequency, x phase, y phase) and texcoord 2 = (x amplitude, y amplitude, time offset, wave
// angle in radians); a vertex with zero amplitudes stays where it is. c22 = (the frieze's
// animation time, its wave phase, the time scale, its animation angle), c23.x scales both
// amplitudes. With p = time x scale + phase + offset, the wave is
// (cos(p fx + phx) ax, sin(p fy + phy) ay), turned by angle + animation angle, in the
// frieze's own plane.
attribute vec4 i_xPOSITION;
attribute vec4 i_xCOLOR0;
attribute vec2 i_xTEXCOORD0;
attribute vec4 i_xTEXCOORD1;
attribute vec4 i_xTEXCOORD2;
#include "common_transform.glsl"
uniform vec4 o_x_C4_xuvAnim0_vs[2];
uniform vec4 o_x_C12_xglobalColor_vs;
uniform vec4 o_x_C22_xwave_vs[2];
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

#include "common_uv.glsl"
#include "common_frize_wave.glsl"

void main()
{
    vec4 position = vec4(i_xPOSITION.xyz, 1.0);
    position.xy += waveOffset(i_xTEXCOORD1, i_xTEXCOORD2, o_x_C22_xwave_vs[0], o_x_C22_xwave_vs[1]);
    gl_Position = toClip(position);
    v_color = i_xCOLOR0 * o_x_C12_xglobalColor_vs;
    v_uv = animateUV(i_xTEXCOORD0, o_x_C4_xuvAnim0_vs[0], o_x_C4_xuvAnim0_vs[1]);
    v_uv2 = v_uv;
}
