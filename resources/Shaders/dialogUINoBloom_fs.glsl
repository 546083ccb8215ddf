#version 450 core
// Interface pictures at their opacity, adding nothing to the glow: the glow
// output is fully transparent, so blending leaves the glow image as it was.
// Used for the splash and credit pages, which are shown as drawn.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vLayer;
layout(location = 2) flat in float vOpacity;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, vLayer));
    float alpha = texel.a * clamp(vOpacity, 0.0, 1.0);
    if (alpha < 0.004) discard;
    sceneColor = vec4(texel.rgb, alpha);
    glowColor = vec4(0.0);
}
