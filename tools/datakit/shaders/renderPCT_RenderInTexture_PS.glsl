// Drawing into a texture that is later drawn again: colours premultiplied by their alpha.
precision mediump float;
uniform sampler2D o_x_s0_xdiffuse_ps;
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

void main()
{
    vec4 color = v_color;
#ifdef TEXTURE
    color *= texture2D(o_x_s0_xdiffuse_ps, v_uv);
#endif
    gl_FragColor = vec4(color.rgb * color.a, color.a);
}
