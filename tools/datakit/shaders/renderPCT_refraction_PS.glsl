// The refraction buffer (unit 2) read through the distortion of the texture's red and green.
precision mediump float;
uniform sampler2D o_x_s0_xdiffuse_ps;
uniform sampler2D o_x_s2_xrefraction_ps;
uniform vec4 o_x_C7_xscreen_ps;
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

void main()
{
    vec2 offset = vec2(0.0);
#ifdef TEXTURE
    offset = (texture2D(o_x_s0_xdiffuse_ps, v_uv).rg - 0.5) * 16.0 * o_x_C7_xscreen_ps.zw;
#endif
    gl_FragColor = texture2D(o_x_s2_xrefraction_ps, v_uv2 + offset) * v_color;
}
