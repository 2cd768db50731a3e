// A skeletal-animation patch on a patch grid: the grid's x (column / hDiv) runs along the
// patch's two edges, its y (row / vDiv) across from edge A to edge B, its z picks the patch.
// From c30, eight registers a patch: edge A's control points (x, y, u, v), then edge B's, each
// in the order end, handle, handle, end; from c158, one a patch: the alphas of corners C0, C1
// (edge A's ends) and C2, C3 (edge B's). c22 = (z, z, z, z), the pass depth; c23 is not read.
// Position and texture coordinate follow the cubic along each edge and blend linearly across;
// the alpha blends bilinearly over the corners and scales the global colour's alpha.
// Texture coordinates go to the pixel stage as they come, with v already times the texture's
// X/Y ratio: nothing is undone or applied again here. v = 0 is the texture's first row, which
// draw3DQuad shows at the top (+y) of its rectangle; a patch shows its texture upright when its
// v grows towards -y, as the texture-coordinate handles turning against the position handles
// make it.
attribute vec4 i_xPOSITION;
#include "common_transform.glsl"
uniform vec4 o_x_C12_xglobalColor_vs;
uniform vec4 o_x_C22_xdepth_vs;
uniform vec4 o_x_C30_xpatches_vs[128];
uniform vec4 o_x_C158_xalphas_vs[16];
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

vec4 cubic(vec4 p0, vec4 p1, vec4 p2, vec4 p3, float t)
{
    float s = 1.0 - t;
    return p0 * (s * s * s) + p1 * (3.0 * t * s * s) + p2 * (3.0 * t * t * s) + p3 * (t * t * t);
}

void main()
{
    // A batch holds 16 patches: an index outside would read past the arrays.
    int patch = int(clamp(floor(i_xPOSITION.z + 0.5), 0.0, 15.0));
    int first = patch * 8;
    float along = i_xPOSITION.x;
    float across = i_xPOSITION.y;

    vec4 a = cubic(o_x_C30_xpatches_vs[first], o_x_C30_xpatches_vs[first + 1], o_x_C30_xpatches_vs[first + 2],
                   o_x_C30_xpatches_vs[first + 3], along);
    vec4 b = cubic(o_x_C30_xpatches_vs[first + 4], o_x_C30_xpatches_vs[first + 5], o_x_C30_xpatches_vs[first + 6],
                   o_x_C30_xpatches_vs[first + 7], along);
    vec4 point = mix(a, b, across);
    gl_Position = toClip(vec4(point.xy, o_x_C22_xdepth_vs.x, 1.0));

    vec4 corners = o_x_C158_xalphas_vs[patch];
    float alpha = mix(mix(corners.x, corners.y, along), mix(corners.z, corners.w, along), across);
    v_color = o_x_C12_xglobalColor_vs * vec4(1.0, 1.0, 1.0, alpha);
    v_uv = point.zw;
    v_uv2 = v_uv;
}
