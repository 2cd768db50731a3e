// The texture times pixel c0, plus pixel c1.
precision mediump float;
uniform sampler2D o_x_s0_xsource_ps;
uniform vec4 o_x_C0_xmul_ps;
uniform vec4 o_x_C1_xadd_ps;
varying vec2 v_uv;

void main()
{
    gl_FragColor = texture2D(o_x_s0_xsource_ps, v_uv) * o_x_C0_xmul_ps + o_x_C1_xadd_ps;
}
