// Shapes in their vertex colour, textures ignored.
precision mediump float;
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

void main()
{
    gl_FragColor = vec4(v_color.rgb, 1.0);
}
