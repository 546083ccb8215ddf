#version 450 core
// The boss in its own colours. Its bright parts (engines, core) glow; a hit
// lightens it. Under steady fire the pulse stays near its top, so the flash
// stops well short of white and adds only a little of the sprite's own
// colour to the glow: the bloom must not wash the boss into a white blob.
layout(location = 0) in vec2 vTexCoord;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float hitPulseAmount;

const float kFlashToWhite = 0.35; // share of white at the pulse's top
const float kFlashGlow = 0.2;     // glow the pulse adds, in the sprite's colours

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, 0.0));
    if (texel.a < 0.01) discard;
    float pulse = clamp(hitPulseAmount, 0.0, 1.0);
    sceneColor = vec4(mix(texel.rgb, vec3(1.0), pulse * kFlashToWhite), texel.a);
    float brightness = max(texel.r, max(texel.g, texel.b));
    glowColor = vec4(texel.rgb * (smoothstep(0.6, 1.0, brightness) * 0.5 + kFlashGlow * pulse), texel.a);
}
