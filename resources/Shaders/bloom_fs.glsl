#version 450 core
// Final picture: the scene with its blurred glow added on top. Plain addition
// keeps a frame without glow exactly as drawn; the glow is lifted a little
// because twenty blur passes spread its energy thin.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

uniform sampler2D originalScene;
uniform sampler2D blurredScene;

const float glowStrength = 1.6;

void main() {
    vec3 scene = texture(originalScene, vTexCoord).rgb;
    vec3 glow = texture(blurredScene, vTexCoord).rgb;
    fragColor = vec4(scene + glow * glowStrength, 1.0);
}
