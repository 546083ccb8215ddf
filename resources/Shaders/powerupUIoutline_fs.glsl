#version 450 core
// The ring around a slot icon, drawn on a quad 1.25 times the icon's size
// where the stencil holds no icon: a rounded frame with a faint glass fill
// inside it. Bright and glowing while the weapon is ready, faint when empty.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vLayer;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float powerupAlpha;

const vec3 ringColor = vec3(0.62, 0.95, 1.0);

void main() {
    vec2 p = abs(vTexCoord - vec2(0.5));
    // Signed distance to a rounded square whose edge lies at 0.45.
    float d = length(max(p - vec2(0.37), 0.0)) - 0.08;
    float aa = max(fwidth(d), 1e-4);
    float stroke = 1.0 - smoothstep(0.018 - aa, 0.018 + aa, abs(d + 0.01));
    float fill = (1.0 - smoothstep(-aa, aa, d)) * 0.22;
    float ready = clamp(powerupAlpha, 0.0, 1.0);
    float alpha = max(stroke, fill) * mix(0.4, 1.0, ready);
    if (alpha < 0.01) discard;
    sceneColor = vec4(mix(ringColor * 0.5, ringColor, stroke), alpha);
    glowColor = vec4(ringColor * stroke * mix(0.15, 0.7, ready), alpha);
}
