#version 450 core
// Glyph coverage from the atlas's one channel, in the text's colour; glowing
// text adds its colour to the glow image, plain text leaves it as it was.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in vec4 vColour;
layout(location = 2) flat in float vGlow;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;

void main() {
    float coverage = texture(uTextureArray, vec3(vTexCoord, 0.0)).r;
    float alpha = coverage * clamp(vColour.a, 0.0, 1.0);
    if (alpha < 0.004) discard;
    sceneColor = vec4(vColour.rgb, alpha);
    glowColor = vGlow > 0.0 ? vec4(vColour.rgb * vGlow, alpha) : vec4(0.0);
}
