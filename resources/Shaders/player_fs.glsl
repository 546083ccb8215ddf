#version 450 core
// The player's ship. While the polarity changes, uvAnimationCounter runs
// from 1 (all old sprite and colour) to 0 (all new); half way through a
// faint white shimmer marks the change. A hit washes the ship to white.
layout(location = 0) in vec2 vTexCoord;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float hitPulseAmount;
uniform vec4 playerCurrentColor;
uniform vec4 playerOldColor;
uniform float playerCurrentTexIndex;
uniform float playerOldTexIndex;
uniform float uvAnimationCounter;

void main() {
    float blend = clamp(uvAnimationCounter, 0.0, 1.0);
    vec4 oldLook = texture(uTextureArray, vec3(vTexCoord, playerOldTexIndex)) * playerOldColor;
    vec4 newLook = texture(uTextureArray, vec3(vTexCoord, playerCurrentTexIndex)) * playerCurrentColor;
    vec4 look = mix(newLook, oldLook, blend);
    if (look.a < 0.01) discard;
    float pulse = clamp(hitPulseAmount, 0.0, 1.0);
    float shimmer = 4.0 * blend * (1.0 - blend) * 0.3;
    vec3 color = mix(look.rgb, vec3(1.0), clamp(pulse * 0.85 + shimmer, 0.0, 1.0));
    sceneColor = vec4(color, look.a);
    glowColor = vec4(look.rgb * 0.55 + vec3(0.9 * pulse + shimmer), look.a);
}
