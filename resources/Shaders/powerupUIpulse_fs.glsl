#version 450 core
// The pulse when a slot's weapon is fired: a white ring and a ghost of the
// icon on a quad that grows with the slot's scale, fading with pulseAlpha.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vLayer;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float pulseAlpha;

void main() {
    float strength = clamp(pulseAlpha, 0.0, 1.0);
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, vLayer));
    float r = length(vTexCoord - vec2(0.5));
    float ring = exp(-pow((r - 0.42) / 0.04, 2.0));
    float alpha = clamp(ring + texel.a * 0.45, 0.0, 1.0) * strength;
    if (alpha < 0.004) discard;
    sceneColor = vec4(vec3(1.0), alpha);
    glowColor = vec4(vec3(0.9), alpha);
}
