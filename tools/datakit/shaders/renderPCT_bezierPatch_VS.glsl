// A Bezier strip patch on a patch grid: the grid's x runs across the strip (0 to 1), its y along
// the patch, its z picks the patch in the buffer. c22 = (z, z, z, z); c23 = (row scale, rotate,
// patch index, 0): a draw of fewer rows than the grid's has them reach the patch's end through
// the scale, and its patch index adds to the grid's z; rotate 1 exchanges u and v. From c30, five
// registers a patch: its four control points (x, y, u, width), then (v centre, v height, 0, 0);
// from c158, two: the start and the end colour. The position, u and width follow the cubic; the
// colour blends linearly along the patch.
attribute vec4 i_xPOSITION;
#include "common_transform.glsl"
uniform vec4 o_x_C12_xglobalColor_vs;
uniform vec4 o_x_C22_xpatch_vs[2];
uniform vec4 o_x_C30_xpatches_vs[120];
uniform vec4 o_x_C158_xcolors_vs[48];
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

void main()
{
    // A buffer holds 24 patches: an index outside would read past the arrays.
    int patch = int(clamp(floor(i_xPOSITION.z + o_x_C22_xpatch_vs[1].z + 0.5), 0.0, 23.0));
    int first = patch * 5;
    vec4 p0 = o_x_C30_xpatches_vs[first];
    vec4 p1 = o_x_C30_xpatches_vs[first + 1];
    vec4 p2 = o_x_C30_xpatches_vs[first + 2];
    vec4 p3 = o_x_C30_xpatches_vs[first + 3];
    vec4 band = o_x_C30_xpatches_vs[first + 4];

    float t = clamp(i_xPOSITION.y * o_x_C22_xpatch_vs[1].x, 0.0, 1.0);
    float s = 1.0 - t;
    // x, y, u and width of the point at t.
    vec4 point = p0 * (s * s * s) + p1 * (3.0 * t * s * s) + p2 * (3.0 * t * t * s) + p3 * (t * t * t);
    vec2 tangent = p0.xy * (-s * s) + p1.xy * (s * (1.0 - 3.0 * t)) + p2.xy * (t * (2.0 - 3.0 * t)) + p3.xy * (t * t);
    // A control point on an end leaves no tangent there: the chord gives the direction instead.
    if (dot(tangent, tangent) < 0.0000000001)
        tangent = p3.xy - p0.xy;
    vec2 normal = vec2(-tangent.y, tangent.x);
    float len = length(normal);
    normal = len > 0.000001 ? normal / len : vec2(0.0, 1.0);

    float across = i_xPOSITION.x - 0.5;
    gl_Position = toClip(vec4(point.xy + normal * (across * point.w), o_x_C22_xpatch_vs[0].x, 1.0));

    vec2 uv = vec2(point.z, band.x + across * band.y);
    v_uv = o_x_C22_xpatch_vs[1].y > 0.5 ? uv.yx : uv;
    v_uv2 = v_uv;
    v_color = mix(o_x_C158_xcolors_vs[patch * 2], o_x_C158_xcolors_vs[patch * 2 + 1], t) * o_x_C12_xglobalColor_vs;
}
