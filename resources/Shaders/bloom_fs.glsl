#version 450 core
// Final picture: the scene with its blurred glow added on top. The glow is
// lifted by a power curve before it is added: the blur targets hold 8 bits
// per channel, so the far edge of the halo is only a few steps deep, and the
// curve lets it fade out softly instead of stopping short. Zero glow stays
// zero, so a frame without glow comes out exactly as drawn.
// The full blur's last pass leaves its glow in 8 bits with a little noise, so
// the faint edge of its halo is a fine grain of single steps that the curve
// lifts into view. The chain keeps its glow in floats; with glowSteps 255 it
// is rounded here the way the full blur's last pass rounds it, with the same
// noise at the same pixels, so the halo's edge has the same grain.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

uniform sampler2D originalScene;
uniform sampler2D blurredScene;
uniform float glowSteps; // 0: the glow is used as it is

const float glowStrength = 1.8;
const float glowCurve = 0.65;

void main() {
    vec3 scene = texture(originalScene, vTexCoord).rgb;
    vec3 glow = texture(blurredScene, vTexCoord).rgb;
    if (glowSteps > 0.0) {
        float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
        glow = floor(glow * glowSteps + noise * 0.999 + 0.0005) / glowSteps;
    }
    fragColor = vec4(scene + pow(glow, vec3(glowCurve)) * glowStrength, 1.0);
}
