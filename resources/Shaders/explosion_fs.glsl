#version 450 core
// A spark: a streak with a white core that thins out as its life runs down,
// glowing in its colour.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in vec4 vColor;
layout(location = 2) flat in float vFade;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

void main() {
    float d = length(vTexCoord - vec2(0.5)) * 2.0;
    float core = 1.0 - smoothstep(0.4, 1.0, d);
    vec4 color = clamp(vColor, 0.0, 1.0);
    float alpha = core * color.a * vFade;
    // Particles are drawn before the backdrop and every sprite; they mark
    // depth so the opaque backdrop drawn later cannot paint over them, and
    // what they cover is not there yet to blend with. So each pixel is the
    // particle's or not: a fine stipple stands in for partial coverage and
    // the bloom blurs it into a soft halo.
    float threshold = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    if (alpha <= threshold) discard;
    vec3 hot = mix(color.rgb, vec3(1.0), (1.0 - d) * 0.5);
    sceneColor = vec4(hot, 1.0);
    glowColor = vec4(color.rgb, 1.0);
}
