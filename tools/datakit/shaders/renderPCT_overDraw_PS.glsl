// Each layer adds a little: the brighter a pixel, the more often it was drawn.
precision mediump float;
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

void main()
{
    gl_FragColor = vec4(0.1, 0.05, 0.02, 1.0);
}
