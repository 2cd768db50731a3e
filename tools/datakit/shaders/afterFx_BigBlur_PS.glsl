// One blur pass: the mean of four diagonal taps. The taps are symmetric about the pixel, so
// repeated passes spread a dot evenly. GAUSS (the fluid blur) keeps a share of the centre.
precision mediump float;
uniform sampler2D o_x_s0_xsource_ps;
varying vec2 v_uv;
varying vec4 v_taps0;
varying vec4 v_taps1;

void main()
{
    vec4 sum = texture2D(o_x_s0_xsource_ps, v_taps0.xy) + texture2D(o_x_s0_xsource_ps, v_taps0.zw)
             + texture2D(o_x_s0_xsource_ps, v_taps1.xy) + texture2D(o_x_s0_xsource_ps, v_taps1.zw);
#ifdef GAUSS
    gl_FragColor = sum * 0.15 + texture2D(o_x_s0_xsource_ps, v_uv) * 0.4;
#else
    gl_FragColor = sum * 0.25;
#endif
}
