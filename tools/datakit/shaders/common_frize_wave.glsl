// The frieze vertex wave: shape (frequency x, frequency y, phase x, phase y) and amplitude
// (amplitude x, amplitude y, time offset, angle) per vertex; clock (time, phase, time scale,
// added angle) and scale (amplitude factor, -, -, -) per draw. The overlay offsets of build
// method 9 are the same formula computed on the CPU.
vec2 waveOffset(vec4 shape, vec4 amplitude, vec4 clock, vec4 scale)
{
    float p = clock.x * clock.z + clock.y + amplitude.z;
    vec2 wave = vec2(cos(p * shape.x + shape.z) * amplitude.x, sin(p * shape.y + shape.w) * amplitude.y);
    float angle = amplitude.w + clock.w;
    float c = cos(angle);
    float s = sin(angle);
    return vec2(wave.x * c - wave.y * s, wave.x * s + wave.y * c) * scale.x;
}
