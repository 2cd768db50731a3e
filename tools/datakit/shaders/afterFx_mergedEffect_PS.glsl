// Every full-screen effect but the blur passes in one draw. Unit 0: the blurred image, unit 1:
// the scene, unit 2: the refraction offsets, unit 3: the old-TV texture. Registers c0-c11 as the
// adapter fills them. Without BLEND_VALUE every fade that it would blend is full.
precision mediump float;
uniform sampler2D o_x_s0_xblurred_ps;
uniform sampler2D o_x_s1_xscene_ps;
uniform sampler2D o_x_s2_xrefraction_ps;
uniform sampler2D o_x_s3_xoldTV_ps;
uniform vec4 o_x_C0_xglowBlurColorFades_ps;     // glow factor, glow fade, blur fade, colour fade
uniform vec4 o_x_C1_xotherFades_ps;             // refraction fade / 255, negative, old TV, noise fades
uniform vec4 o_x_C2_xtoneMap_ps;                // bias, (scale - 1) / 3
uniform vec4 o_x_C3_xsaturated_ps;
uniform vec4 o_x_C4_xunsaturated_ps;
uniform vec4 o_x_C5_xcolorOffset_ps;
uniform vec4 o_x_C6_xtile_ps;                   // area of the scene copy (uv)
uniform vec4 o_x_C7_xmosaic_ps;                 // cell width (uv), its inverse, half a cell, height / width
uniform vec4 o_x_C8_xeyeFish_ps;                // amount, fade, scale
uniform vec4 o_x_C9_xmirror_ps;                 // x, y, sign x, sign y
uniform vec4 o_x_C10_xoldTV_ps;                 // grey, scan lines, vignette, flash
uniform vec4 o_x_C11_xnoise_ps;                 // seed, amount, scale / 10, 10 / scale
varying vec2 v_uv;

#ifdef BLEND_VALUE
#define FADE(f) (f)
#else
#define FADE(f) 1.0
#endif

#if defined(REFRACTION) || defined(COLOR_CORRECTION) || defined(TILE) || defined(MOSAIC) || defined(EYEFISH) || defined(MIRROR) || defined(NEGATIF) || defined(OLD_TV) || defined(NOISE)
#define REWRITES_SCENE 1
#endif

void main()
{
    vec2 uv = v_uv;
#ifdef TILE
    // The scene was copied shrunk into the top-left corner (u from 0, v down from 1).
    float area = o_x_C6_xtile_ps.x;
    uv.x = fract(uv.x / area) * area;
    uv.y = 1.0 - fract((1.0 - uv.y) / area) * area;
#endif
#ifdef MOSAIC
    vec2 cell = vec2(o_x_C7_xmosaic_ps.x, o_x_C7_xmosaic_ps.x / o_x_C7_xmosaic_ps.w);
    uv = floor(uv / cell) * cell + cell * 0.5;
#endif
#ifdef MIRROR
    uv = abs(uv + o_x_C9_xmirror_ps.xy);
#endif
#ifdef EYEFISH
    vec2 d = uv - 0.5;
    float bulge = 1.0 + o_x_C8_xeyeFish_ps.x * o_x_C8_xeyeFish_ps.y * dot(d, d);
    uv = 0.5 + d / (bulge * max(o_x_C8_xeyeFish_ps.z, 0.01));
#endif
#ifdef REFRACTION
    uv += (texture2D(o_x_s2_xrefraction_ps, uv).rg - 0.5) * (o_x_C1_xotherFades_ps.x * 25.5);
#endif

#ifdef REWRITES_SCENE
    vec4 color = texture2D(o_x_s1_xscene_ps, uv);
#ifdef BLUR
#ifndef GLOW
    color.rgb = mix(color.rgb, texture2D(o_x_s0_xblurred_ps, uv).rgb, FADE(o_x_C0_xglowBlurColorFades_ps.z));
#endif
#endif
#else
    vec4 color = vec4(0.0);
#endif

#ifdef GLOW
    vec3 glow = texture2D(o_x_s0_xblurred_ps, uv).rgb;
#ifdef TONEMAP
    glow = max(glow - o_x_C2_xtoneMap_ps.x, 0.0) * (1.0 + 3.0 * o_x_C2_xtoneMap_ps.y);
#endif
    glow *= o_x_C0_xglowBlurColorFades_ps.x;
#ifdef REWRITES_SCENE
    color.rgb += glow * FADE(o_x_C0_xglowBlurColorFades_ps.y);
#else
    color = vec4(glow, FADE(o_x_C0_xglowBlurColorFades_ps.y)); // added by source alpha
#endif
#elif defined(BLUR) && !defined(REWRITES_SCENE)
    color = vec4(texture2D(o_x_s0_xblurred_ps, uv).rgb, FADE(o_x_C0_xglowBlurColorFades_ps.z)); // blended by source alpha
#endif

#ifdef COLOR_CORRECTION
    float luminance = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    vec3 corrected = color.rgb * o_x_C3_xsaturated_ps.rgb + luminance * o_x_C4_xunsaturated_ps.rgb + o_x_C5_xcolorOffset_ps.rgb;
    color.rgb = mix(color.rgb, corrected, FADE(o_x_C0_xglowBlurColorFades_ps.w));
#endif
#ifdef NEGATIF
    color.rgb = mix(color.rgb, 1.0 - color.rgb, FADE(o_x_C1_xotherFades_ps.y));
#endif
#ifdef OLD_TV
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(color.rgb, vec3(grey), o_x_C10_xoldTV_ps.x);
    color.rgb *= 1.0 - o_x_C10_xoldTV_ps.y * step(0.5, fract(gl_FragCoord.y * 0.5));
    vec2 edge = v_uv - 0.5;
    color.rgb *= 1.0 - o_x_C10_xoldTV_ps.z * 2.0 * dot(edge, edge);
    color.rgb += (texture2D(o_x_s3_xoldTV_ps, v_uv).rgb + o_x_C10_xoldTV_ps.w * 0.1) * o_x_C10_xoldTV_ps.z;
#endif
#ifdef NOISE
    vec2 cellNoise = floor(gl_FragCoord.xy * o_x_C11_xnoise_ps.z * 10.0) + o_x_C11_xnoise_ps.x * 97.0;
    float n = fract(sin(dot(cellNoise, vec2(12.9898, 78.233))) * 43758.5453);
    color.rgb += (n - 0.5) * o_x_C11_xnoise_ps.y * FADE(o_x_C1_xotherFades_ps.w);
#endif
#ifdef REWRITES_SCENE
    color.a = 1.0;
#endif
    gl_FragColor = color;
}
