#version 450 core
// The logo's light sweep over its outline picture (layer 0): everything left
// of the sweep (uvCounter) is revealed, fading in from softUVCap, at the
// strength transparentAlpha; a bright streak rides the sweep's front. Once
// the strength passes 1 the outline flares toward white.
layout(location = 0) in vec2 vTexCoord;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float uvCounter;
uniform float transparentAlpha;
uniform float softUVCap;

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, 0.0));
    float front = max(uvCounter, softUVCap + 1e-4);
    float revealed = 1.0 - smoothstep(softUVCap, front, vTexCoord.x);
    float streak = exp(-pow((vTexCoord.x - uvCounter) / 0.035, 2.0));
    float strength = max(transparentAlpha, 0.0);
    float alpha = texel.a * clamp(revealed * strength + streak, 0.0, 1.0);
    if (alpha < 0.005) discard;
    float flare = clamp(streak + (strength - 1.0) * 2.0, 0.0, 1.0);
    vec3 color = mix(texel.rgb, vec3(1.0), flare);
    sceneColor = vec4(color, alpha);
    glowColor = vec4(color * (0.6 + 0.6 * flare), alpha);
}
