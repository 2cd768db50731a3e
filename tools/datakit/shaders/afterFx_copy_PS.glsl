precision mediump float;
uniform sampler2D o_x_s0_xsource_ps;
varying vec4 v_color;
varying vec2 v_uv;

void main()
{
    gl_FragColor = texture2D(o_x_s0_xsource_ps, v_uv) * v_color;
}
