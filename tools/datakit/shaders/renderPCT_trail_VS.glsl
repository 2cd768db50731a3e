// A trail ribbon on the 4 x 128 patch grid: grid row r (position y x c23.x) takes pair r of c30 on,
// (first edge point xy, second edge point xy), and its depth, four pairs to a register from c158;
// the grid's x runs across from the first edge point (0) to the second (1). Pair 0 is the newest
// position. c22 = (alpha begin, alpha end, 0, 0); c23 = (grid rows, pair count - 1, fade length, 0),
// the fade length being the share of the ribbon, at its far end, over which it fades out (0: none).
attribute vec4 i_xPOSITION;
#include "common_transform.glsl"
uniform vec4 o_x_C12_xglobalColor_vs;
uniform vec4 o_x_C22_xtrail_vs[2];
uniform vec4 o_x_C30_xpairs_vs[64];
uniform vec4 o_x_C158_xdepths_vs[16];
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

void main()
{
    float last = clamp(o_x_C22_xtrail_vs[1].y, 1.0, 63.0);
    float row = min(floor(i_xPOSITION.y * o_x_C22_xtrail_vs[1].x + 0.5), last);
    vec4 pair = o_x_C30_xpairs_vs[int(row)];
    vec4 depths = o_x_C158_xdepths_vs[int(floor(row / 4.0))];
    float depth = dot(depths, vec4(equal(vec4(mod(row, 4.0)), vec4(0.0, 1.0, 2.0, 3.0))));
    float across = i_xPOSITION.x;
    gl_Position = toClip(vec4(mix(pair.xy, pair.zw, across), depth, 1.0));

    float along = row / last;
    float alpha = mix(o_x_C22_xtrail_vs[0].x, o_x_C22_xtrail_vs[0].y, along);
    float fade = o_x_C22_xtrail_vs[1].z;
    if (fade > 0.0)
        alpha *= clamp((1.0 - along) / fade, 0.0, 1.0);
    v_color = vec4(o_x_C12_xglobalColor_vs.rgb, o_x_C12_xglobalColor_vs.a * alpha);
    v_uv = vec2(along, across);
    v_uv2 = v_uv;
}
