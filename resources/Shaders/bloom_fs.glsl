#version 450 core
// Final picture: the scene with its blurred glow added on top. The glow is
// lifted by a power curve before it is added: the blur targets hold 8 bits
// per channel, so the far edge of the halo is only a few steps deep, and the
// curve lets it fade out softly instead of stopping short. Zero glow stays
// zero, so a frame without glow comes out exactly as drawn.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

uniform sampler2D originalScene;
uniform sampler2D blurredScene;

const float glowStrength = 1.8;
const float glowCurve = 0.65;

void main() {
    vec3 scene = texture(originalScene, vTexCoord).rgb;
    vec3 glow = texture(blurredScene, vTexCoord).rgb;
    fragColor = vec4(scene + pow(glow, vec3(glowCurve)) * glowStrength, 1.0);
}
