#version 450 core
// Interface pictures at their opacity. The outer edges (where the picture's
// opacity changes) and its brightest strokes glow softly; dark glass and
// black overlays dim the glow beneath them as they dim the scene.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vLayer;
layout(location = 2) flat in float vOpacity;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, vLayer));
    float edge = clamp(fwidth(texel.a) * 2.5, 0.0, 1.0);
    float alpha = texel.a * clamp(vOpacity, 0.0, 1.0);
    if (alpha < 0.004) discard;
    sceneColor = vec4(texel.rgb, alpha);
    float brightness = max(texel.r, max(texel.g, texel.b));
    glowColor = vec4(texel.rgb * (0.04 + 0.2 * smoothstep(0.7, 1.0, brightness) + 0.5 * edge), alpha);
}
