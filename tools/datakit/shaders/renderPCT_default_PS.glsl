// Pixel registers: c0 outline colour, c1 (outline width, outline alpha, 0, 0), c2-c4 the colours
// of the mask texture's red, green and blue, c5 (flag, alpha reference, saturation, 0), c6 fog
// colour, c7 (width, height, 1 / width, 1 / height), c26-c32 the fluid material.
precision mediump float;
uniform sampler2D o_x_s0_xdiffuse_ps;
uniform sampler2D o_x_s1_xfluidBlur_ps;
uniform sampler2D o_x_s2_xsecond_ps;
uniform sampler2D o_x_s4_xalpha_ps;
uniform sampler2D o_x_s5_xcolorMask_ps;
uniform sampler2D o_x_s10_xblendMask_ps;
uniform vec4 o_x_C0_xoutlineColor_ps;
uniform vec4 o_x_C1_xoutline_ps;
uniform vec4 o_x_C2_xmaskColors_ps[3];
uniform vec4 o_x_C5_xparams_ps;
uniform vec4 o_x_C6_xfogColor_ps;
uniform vec4 o_x_C7_xscreen_ps;
uniform vec4 o_x_C26_xfluid_ps[7];
varying vec4 v_color;
varying vec2 v_uv;
varying vec2 v_uv2;

void main()
{
    vec4 color = v_color;
#ifdef TEXTURE
    vec4 texel = texture2D(o_x_s0_xdiffuse_ps, v_uv);
#ifdef SEPARATE_ALPHA
    texel.a = texture2D(o_x_s4_xalpha_ps, v_uv2).a;
#endif
#ifdef BLEND_TEXTURE
    texel = mix(texel, texture2D(o_x_s2_xsecond_ps, v_uv2), texture2D(o_x_s10_xblendMask_ps, v_uv).r);
#endif
#ifdef OUTLINE
    // Around the shape: the largest alpha a width away, in the outline colour.
    vec2 reach = o_x_C1_xoutline_ps.x * o_x_C7_xscreen_ps.zw;
    float around = max(max(texture2D(o_x_s0_xdiffuse_ps, v_uv + vec2(reach.x, 0.0)).a,
                           texture2D(o_x_s0_xdiffuse_ps, v_uv - vec2(reach.x, 0.0)).a),
                       max(texture2D(o_x_s0_xdiffuse_ps, v_uv + vec2(0.0, reach.y)).a,
                           texture2D(o_x_s0_xdiffuse_ps, v_uv - vec2(0.0, reach.y)).a));
    vec4 outline = vec4(o_x_C0_xoutlineColor_ps.rgb, around * o_x_C0_xoutlineColor_ps.a);
    texel = mix(outline, texel, texel.a);
#endif
    color *= texel;
#endif
#ifdef COLOR_MASK
    vec4 mask = texture2D(o_x_s5_xcolorMask_ps, v_uv);
    color.rgb = mix(color.rgb, color.rgb * o_x_C2_xmaskColors_ps[0].rgb, mask.r);
    color.rgb = mix(color.rgb, color.rgb * o_x_C2_xmaskColors_ps[1].rgb, mask.g);
    color.rgb = mix(color.rgb, color.rgb * o_x_C2_xmaskColors_ps[2].rgb, mask.b);
#endif
#ifdef FLUIDGLOW
    vec2 screen = gl_FragCoord.xy * o_x_C7_xscreen_ps.zw;
    color.rgb += texture2D(o_x_s2_xsecond_ps, screen).rgb * o_x_C26_xfluid_ps[2].rgb;
#endif
#ifdef FLUIDEMBOSS
    vec2 pixelStep = o_x_C7_xscreen_ps.zw;
    vec2 here = gl_FragCoord.xy * pixelStep;
    float slope = texture2D(o_x_s1_xfluidBlur_ps, here + pixelStep).a - texture2D(o_x_s1_xfluidBlur_ps, here - pixelStep).a;
    color.rgb += slope * o_x_C26_xfluid_ps[3].rgb;
#endif
#ifdef SATURATION
    // The saturation amount greys the colour out: 0 keeps it, 1 leaves only its luminance.
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(color.rgb, vec3(grey), clamp(o_x_C5_xparams_ps.z, 0.0, 1.0));
#endif
#ifdef STATIC_FOG
    color.rgb = mix(color.rgb, o_x_C6_xfogColor_ps.rgb, o_x_C6_xfogColor_ps.a);
#endif
#ifdef ALPHA_TEST
    if (color.a < o_x_C5_xparams_ps.y)
        discard;
#endif
    gl_FragColor = color;
}
