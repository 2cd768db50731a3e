precision mediump float;
uniform sampler2D o_x_s0_xpicture_ps;
uniform sampler2D o_x_s1_xalpha_ps;
varying vec4 v_color;
varying vec2 v_uv;

void main()
{
    vec4 color = texture2D(o_x_s0_xpicture_ps, v_uv);
#ifdef USE_ALPHA_TEXTURE
    color.a = texture2D(o_x_s1_xalpha_ps, v_uv).r;
#endif
    gl_FragColor = color * v_color;
}
