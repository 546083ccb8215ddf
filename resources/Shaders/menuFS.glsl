#version 450 core
// Menu buttons. Idle buttons are dimmed and barely glow, the selected one is
// shown at full strength with a soft glow, an activated one flashes toward
// white and glows hard.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vLayer;
layout(location = 2) flat in float vState;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, vLayer));
    if (texel.a < 0.01) discard;
    vec3 color = texel.rgb;
    float glow = 0.03;
    if (vState == 0.0) {
        color *= 0.62;
    } else if (vState == 1.0) {
        glow = 0.35;
    } else {
        color = mix(color, vec3(1.0), 0.35);
        glow = 0.6;
    }
    sceneColor = vec4(color, texel.a);
    glowColor = vec4(texel.rgb * glow, texel.a);
}
