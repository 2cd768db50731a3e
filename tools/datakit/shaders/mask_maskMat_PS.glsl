// The mask pass: the shape's coverage in the mask colour c2; the colour mask picks the channel.
precision mediump float;
uniform sampler2D o_x_s0_xdiffuse_ps;
uniform vec4 o_x_C2_xmaskColor_ps;
uniform vec4 o_x_C5_xparams_ps;
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_screen;

void main()
{
    float coverage = texture2D(o_x_s0_xdiffuse_ps, v_uv).a * v_color.a;
#ifdef ALPHA_TEST
    if (coverage < o_x_C5_xparams_ps.y)
        discard;
#endif
    gl_FragColor = vec4(o_x_C2_xmaskColor_ps.rgb, o_x_C2_xmaskColor_ps.a * coverage);
}
