#version 450 core
// The lit title logo (layer 1) at opacity realLogoAlpha; it glows gently.
layout(location = 0) in vec2 vTexCoord;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float realLogoAlpha;

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, 1.0));
    float alpha = texel.a * clamp(realLogoAlpha, 0.0, 1.0);
    if (alpha < 0.005) discard;
    sceneColor = vec4(texel.rgb, alpha);
    glowColor = vec4(texel.rgb * 0.25, alpha);
}
