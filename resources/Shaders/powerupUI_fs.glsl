#version 450 core
// A power-up slot icon. Ready (powerupAlpha 1): in colour and glowing.
// Empty (0): a dim grey silhouette of the weapon. overlayAlpha washes it
// white as the slot fills. Every texel of the quad is written, transparent
// or not, so the stencil marks the whole icon for the outline pass.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vLayer;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float powerupAlpha;
uniform float overlayAlpha;

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, vLayer));
    float ready = clamp(powerupAlpha, 0.0, 1.0);
    float overlay = clamp(overlayAlpha, 0.0, 1.0);
    vec3 grey = vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114)) * 0.55);
    vec3 color = mix(mix(grey, texel.rgb, ready), vec3(1.0), overlay * 0.8);
    float alpha = texel.a * mix(0.4, 1.0, max(ready, overlay));
    sceneColor = vec4(color, alpha);
    glowColor = vec4(texel.rgb * 0.3 * ready + vec3(0.7 * overlay), alpha);
}
