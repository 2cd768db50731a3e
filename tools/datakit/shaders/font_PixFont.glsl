// c0: gradient (start v, 1 / length in v, 0, 0); c1: the colour the gradient reaches.
precision mediump float;
uniform sampler2D o_x_s0_xglyphs_ps;
uniform vec4 o_x_C0_xgradient_ps;
uniform vec4 o_x_C1_xgradientColor_ps;
varying vec4 v_color;
varying vec2 v_uv;

void main()
{
    vec4 texel = texture2D(o_x_s0_xglyphs_ps, v_uv);
    vec4 color = v_color;
#ifdef GRADIENT
    float t = clamp((v_uv.y - o_x_C0_xgradient_ps.x) * o_x_C0_xgradient_ps.y, 0.0, 1.0);
    color.rgb = mix(color.rgb, o_x_C1_xgradientColor_ps.rgb, t * o_x_C1_xgradientColor_ps.a);
#endif
#ifdef OUTLINE
    // Black outline under the glyph.
    float alpha = max(texel.a, texel.r);
    color = vec4(color.rgb * (texel.a / max(alpha, 0.001)), color.a * alpha);
#else
    color.a *= texel.a;
#endif
    gl_FragColor = color;
}
