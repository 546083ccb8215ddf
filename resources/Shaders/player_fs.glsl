#version 450 core
// The player's ship. While the polarity changes, uvAnimationCounter runs
// from 1 (all old sprite and colour) to 0 (all new); half way through a
// faint white shimmer marks the change. A hit washes the ship to white. As
// with the other ships, mostly the bright strokes glow.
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
    vec4 oldTexel = texture(uTextureArray, vec3(vTexCoord, playerOldTexIndex));
    vec4 newTexel = texture(uTextureArray, vec3(vTexCoord, playerCurrentTexIndex));
    vec4 look = mix(newTexel * playerCurrentColor, oldTexel * playerOldColor, blend);
    float brightness = dot(mix(newTexel.rgb, oldTexel.rgb, blend), vec3(0.299, 0.587, 0.114));
    if (look.a < 0.01) discard;
    float pulse = clamp(hitPulseAmount, 0.0, 1.0);
    float shimmer = 4.0 * blend * (1.0 - blend) * 0.3;
    vec3 color = mix(look.rgb, vec3(1.0), clamp(pulse * 0.85 + shimmer, 0.0, 1.0));
    sceneColor = vec4(color, look.a);
    glowColor = vec4(look.rgb * (0.05 + 0.4 * pow(brightness, 4.0)) + vec3(0.75 * pulse + shimmer), look.a);
}
