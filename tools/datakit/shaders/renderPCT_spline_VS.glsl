// A spline ribbon on the 128 x 4 patch grid: the grid's x runs along the batch, its y across the
// ribbon. c22 = (entries in the batch, ribbon width, 0, 0); c30 on: the entries (position, time).
// The first and the last entry are neighbours only: the segments joined are those from entry 1 to
// entry count - 2. A negative time (-time - 1) marks a point whose segment to the next is a
// Catmull-Rom curve; the others are straight. The texture's u is the time along the spline.
attribute vec4 i_xPOSITION;
#include "common_transform.glsl"
uniform vec4 o_x_C12_xglobalColor_vs;
uniform vec4 o_x_C22_xspline_vs;
uniform vec4 o_x_C30_xpoints_vs[18];
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

float timeOf(vec4 point)
{
    return point.w < 0.0 ? -point.w - 1.0 : point.w;
}

void main()
{
    float segments = clamp(o_x_C22_xspline_vs.x, 4.0, 18.0) - 3.0;
    float s = i_xPOSITION.x * segments;
    float segment = min(floor(s), segments - 1.0);
    float t = s - segment;
    int i = int(segment);
    vec4 p0 = o_x_C30_xpoints_vs[i];
    vec4 p1 = o_x_C30_xpoints_vs[i + 1];
    vec4 p2 = o_x_C30_xpoints_vs[i + 2];
    vec4 p3 = o_x_C30_xpoints_vs[i + 3];

    vec3 position = mix(p1.xyz, p2.xyz, t);
    vec3 tangent = p2.xyz - p1.xyz;
    if (p1.w < 0.0)
    {
        vec3 a = p2.xyz - p0.xyz;
        vec3 b = 2.0 * p0.xyz - 5.0 * p1.xyz + 4.0 * p2.xyz - p3.xyz;
        vec3 c = -p0.xyz + 3.0 * p1.xyz - 3.0 * p2.xyz + p3.xyz;
        position = p1.xyz + 0.5 * t * (a + t * (b + t * c));
        tangent = 0.5 * (a + t * (2.0 * b + 3.0 * t * c));
    }
    // Across the ribbon in the plane of the curve's x and y; a point with no direction goes up.
    vec2 normal = vec2(-tangent.y, tangent.x);
    float len = length(normal);
    normal = len > 0.000001 ? normal / len : vec2(0.0, 1.0);
    position.xy += normal * (i_xPOSITION.y - 0.5) * o_x_C22_xspline_vs.y;
    gl_Position = toClip(vec4(position, 1.0));

    v_color = o_x_C12_xglobalColor_vs;
    v_uv = vec2(mix(timeOf(p1), timeOf(p2), t), i_xPOSITION.y);
    v_uv2 = v_uv;
}
