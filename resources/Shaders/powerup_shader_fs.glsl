#version 450 core
// Pick-ups keep their own colours and glow in them so they stand out from the
// ships; the dark heart of the black hole stays dark in the glow too.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vLayer;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, vLayer));
    if (texel.a < 0.01) discard;
    sceneColor = texel;
    float brightness = max(texel.r, max(texel.g, texel.b));
    glowColor = vec4(texel.rgb * (0.08 + 0.35 * pow(brightness, 3.0)), texel.a);
}
