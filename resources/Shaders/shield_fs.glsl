#version 450 core
// The shield: the ring sprite (layer 2) scaled so that its edge sits at
// shieldRadius (0 = empty, 0.5 = full, in quad widths from the centre), with
// a crisp rim drawn on top at that radius. Empty shields draw nothing. The
// colour follows the polarity change like the ship does.
layout(location = 0) in vec2 vTexCoord;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float shieldRadius;
uniform vec4 shieldCurrentColor;
uniform vec4 shieldOldColor;
uniform float uvAnimationCounter;

void main() {
    float radius = clamp(shieldRadius, 0.0, 0.5);
    if (radius < 0.002) discard;
    vec2 p = vTexCoord - vec2(0.5);
    float r = length(p);

    // The sprite's own ring, shrunk with the energy; outside its square it
    // would repeat, so it is masked there.
    vec2 spriteUV = vec2(0.5) + p * (0.5 / radius);
    vec4 texel = texture(uTextureArray, vec3(spriteUV, 2.0));
    float inside = step(0.0, spriteUV.x) * step(spriteUV.x, 1.0) * step(0.0, spriteUV.y) * step(spriteUV.y, 1.0);
    texel *= inside;

    float rimRadius = radius * 0.9;
    float aa = max(fwidth(r), 1e-4);
    float rimWidth = max(0.012 * radius / 0.5, aa);
    float rim = 1.0 - smoothstep(rimWidth - aa, rimWidth + aa, abs(r - rimRadius));

    vec4 tint = mix(shieldCurrentColor, shieldOldColor, clamp(uvAnimationCounter, 0.0, 1.0));
    vec3 rimColor = mix(tint.rgb, vec3(1.0), 0.45);
    float alpha = clamp(texel.a * 0.45 + rim * 0.95, 0.0, 1.0) * tint.a;
    if (alpha < 0.01) discard;
    vec3 color = mix(texel.rgb * tint.rgb, rimColor, clamp(rim, 0.0, 1.0));
    sceneColor = vec4(color, alpha);
    glowColor = vec4(tint.rgb * (0.12 * texel.a + 0.55 * rim), alpha);
}
