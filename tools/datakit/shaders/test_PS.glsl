precision mediump float;
uniform sampler2D o_x_s0_xdiffuse_ps;
uniform vec4 o_x_C0_xglobalColor_ps;
varying vec4 v_color;
varying vec2 v_uv;

void main()
{
    vec4 color = v_color * o_x_C0_xglobalColor_ps;
#ifdef TEXTURE
    color *= texture2D(o_x_s0_xdiffuse_ps, v_uv);
#endif
#ifdef ALPHA_TEST
    if (color.a < 0.5)
        discard;
#endif
    gl_FragColor = color;
}
