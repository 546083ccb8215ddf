#version 450 core
// The boss in its own colours. Its bright parts (engines, core) glow. A hit
// heats it: the sprite turns toward a hot orange in proportion to the pulse.
// Under steady fire the pulse stays near its top, and the boss's pale plates
// would go to white under a flash toward white and the bloom over it; the
// hot tint keeps its shapes and its colours readable, and adds only a little
// to the glow.
layout(location = 0) in vec2 vTexCoord;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float hitPulseAmount;

const vec3 kHot = vec3(1.0, 0.5, 0.3);
const float kFlashShare = 0.55; // of the hot colour at the pulse's top
const float kFlashGlow = 0.12;  // glow the pulse adds

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, 0.0));
    if (texel.a < 0.01) discard;
    float pulse = clamp(hitPulseAmount, 0.0, 1.0);
    vec3 heated = texel.rgb * kHot + kHot * 0.15;
    sceneColor = vec4(mix(texel.rgb, heated, pulse * kFlashShare), texel.a);
    float brightness = max(texel.r, max(texel.g, texel.b));
    glowColor = vec4(texel.rgb * smoothstep(0.6, 1.0, brightness) * 0.5 + kHot * (kFlashGlow * pulse), texel.a);
}
