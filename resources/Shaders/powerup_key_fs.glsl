#version 450 core
// The key prompt: full and glowing while its weapon is ready, faded while
// the slot is empty so the key can still be read.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vLayer;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float powerupAlpha;

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, vLayer));
    float ready = clamp(powerupAlpha, 0.0, 1.0);
    float alpha = texel.a * mix(0.45, 1.0, ready);
    if (alpha < 0.01) discard;
    sceneColor = vec4(texel.rgb * mix(0.7, 1.0, ready), alpha);
    glowColor = vec4(texel.rgb * 0.25 * ready, alpha);
}
