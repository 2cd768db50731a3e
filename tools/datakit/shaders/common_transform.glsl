// Engine matrices take row vectors: c0-c3 are the rows of world x view x projection, so a
// position is x c0 + y c1 + z c2 + w c3 (mat4 takes them as columns).
uniform vec4 o_x_C0_xworldViewProj_vs[4];
uniform vec4 o_x_C13_xzInject_vs;

// Depth comes out as 0..1 of the clip w, GL wants -1..1; with ZINJECT it is c13's instead.
vec4 toClip(vec4 position)
{
    vec4 clip = mat4(o_x_C0_xworldViewProj_vs[0], o_x_C0_xworldViewProj_vs[1], o_x_C0_xworldViewProj_vs[2],
                     o_x_C0_xworldViewProj_vs[3]) * position;
#ifdef ZINJECT
    clip.z = (o_x_C13_xzInject_vs.x * 2.0 - 1.0) * clip.w;
#else
    clip.z = clip.z * 2.0 - clip.w;
#endif
    return clip;
}
