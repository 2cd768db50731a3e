// A UV animation's two registers: c4 (or c10) the 2 x 2 part by axes, c5 (c11) the translation
// then the shader scale.
vec2 animateUV(vec2 uv, vec4 axes, vec4 move)
{
    return (axes.xy * uv.x + axes.zw * uv.y + move.xy) * move.zw;
}
