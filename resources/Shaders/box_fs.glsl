#version 450 core
// A rising spark: a small soft mote, bright in its middle, fading out toward
// the end of its life (quickly at first sight, so it does not pop in).
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in vec4 vColor;
layout(location = 2) flat in float vFade;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

void main() {
    float d = length(vTexCoord - vec2(0.5)) * 2.0;
    float mote = 1.0 - smoothstep(0.1, 1.0, d);
    vec4 color = clamp(vColor, 0.0, 1.0);
    float fadeIn = smoothstep(1.0, 0.9, vFade);
    float alpha = mote * color.a * vFade * fadeIn;
    if (alpha < 0.004) discard;
    sceneColor = vec4(mix(color.rgb, vec3(1.0), (1.0 - d) * 0.5), alpha);
    glowColor = vec4(color.rgb, alpha);
}
