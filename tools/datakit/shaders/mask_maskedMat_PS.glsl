// A masked material: its texture where the mask texture (unit 4) has red at this pixel.
precision mediump float;
uniform sampler2D o_x_s0_xdiffuse_ps;
uniform sampler2D o_x_s4_xmask_ps;
uniform vec4 o_x_C5_xparams_ps;
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_screen;

void main()
{
    vec4 color = texture2D(o_x_s0_xdiffuse_ps, v_uv) * v_color;
    color.a *= texture2D(o_x_s4_xmask_ps, v_screen).r;
#ifdef ALPHA_TEST
    if (color.a < o_x_C5_xparams_ps.y)
        discard;
#endif
    gl_FragColor = color;
}
