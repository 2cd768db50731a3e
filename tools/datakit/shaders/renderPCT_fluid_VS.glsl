// A fluid surface on the 4 x 128 patch grid: grid row r (position y x c22.x) takes sample r of the
// buffer (x, surface height, bottom height, unused); the grid's u goes from the bottom (0) to the
// surface (1). c23 = (rows, step count, delta 1, delta 2); c24 and c25 map (along, across) to
// texture coordinates; c158 on holds the colours, bottom then surface.
attribute vec4 i_xPOSITION;
#include "common_transform.glsl"
uniform vec4 o_x_C12_xglobalColor_vs;
uniform vec4 o_x_C22_xgrid_vs[4];
uniform vec4 o_x_C30_xsamples_vs[66];
uniform vec4 o_x_C158_xcolors_vs[12];
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

void main()
{
    float rows = max(o_x_C22_xgrid_vs[1].x, 1.0);
    float row = min(floor(i_xPOSITION.y * o_x_C22_xgrid_vs[0].x + 0.5), rows);
    vec4 point = o_x_C30_xsamples_vs[int(min(row, 65.0))];
    float across = i_xPOSITION.x;
    vec4 position = vec4(point.x, mix(point.z, point.y, across), 0.0, 1.0);
    gl_Position = toClip(position);
    vec2 along = vec2(row / rows, across);
    v_uv = o_x_C22_xgrid_vs[2].xy + o_x_C22_xgrid_vs[2].zw * along;
    v_uv2 = o_x_C22_xgrid_vs[3].xy + o_x_C22_xgrid_vs[3].zw * along;
    v_color = mix(o_x_C158_xcolors_vs[0], o_x_C158_xcolors_vs[1], across) * o_x_C12_xglobalColor_vs;
}
