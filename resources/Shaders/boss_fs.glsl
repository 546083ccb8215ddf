#version 450 core
// The boss in its own colours. Its bright parts (engines, core) glow; a hit
// flashes it white.
layout(location = 0) in vec2 vTexCoord;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float hitPulseAmount;

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, 0.0));
    if (texel.a < 0.01) discard;
    float pulse = clamp(hitPulseAmount, 0.0, 1.0);
    sceneColor = vec4(mix(texel.rgb, vec3(1.0), pulse * 0.8), texel.a);
    float brightness = max(texel.r, max(texel.g, texel.b));
    glowColor = vec4(texel.rgb * smoothstep(0.6, 1.0, brightness) * 0.5 + vec3(0.75 * pulse), texel.a);
}
