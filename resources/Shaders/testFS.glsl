#version 450 core
// Ships and bullets. The sprites are drawn in greys and whites, so the
// polarity tint gives them their colour; a hit pulse washes the sprite toward
// white for a clear flash. Mostly the bright strokes of a sprite (its rim,
// a bullet's core) glow, faintly the rest, so a small ship keeps its shape
// under the bloom; a hit makes the whole silhouette flare.
// Nearly transparent texels are dropped so they leave no depth behind to cut
// holes into overlapping sprites.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vLayer;
layout(location = 2) flat in vec4 vTint;
layout(location = 3) flat in float vHitPulse;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
// The bullets' layers. A bullet's core burns white whatever its tint, so a
// dark-tinted bolt (magenta is dim in grey) still stands out in luminance;
// its rim and halo carry the colour.
uniform float uRoundBoltLayer;
uniform float uSquareBoltLayer;

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, vLayer));
    float alpha = texel.a * vTint.a;
    if (alpha < 0.01) discard;
    float pulse = clamp(vHitPulse, 0.0, 1.0);
    vec3 tinted = texel.rgb * vTint.rgb;
    bool bolt = abs(vLayer - uRoundBoltLayer) < 0.5 || abs(vLayer - uSquareBoltLayer) < 0.5;
    float core = bolt ? 0.8 * smoothstep(0.9, 1.0, texel.r) : 0.0;
    sceneColor = vec4(mix(tinted, vec3(1.0), max(pulse * 0.85, core)), alpha);
    float brightness = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    glowColor = vec4(tinted * (0.05 + 0.4 * pow(brightness, 4.0)) + vec3(0.75 * pulse), alpha);
}
