#version 450 core
// Menu buttons. Idle buttons are dimmed, the selected one is shown at full
// strength, an activated one flashes a little toward white. The glow sits
// on the button's outer edge (where its picture's opacity changes), so the
// label inside stays crisp: faint when idle, a clear halo when selected,
// strongest when activated.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vLayer;
layout(location = 2) flat in float vState;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;

void main() {
    vec4 texel = texture(uTextureArray, vec3(vTexCoord, vLayer));
    float edge = clamp(fwidth(texel.a) * 2.5, 0.0, 1.0);
    if (texel.a < 0.01) discard;
    vec3 color = texel.rgb;
    float body = 0.02, rim = 0.15;
    if (vState == 0.0) {
        color *= 0.62;
    } else if (vState == 1.0) {
        body = 0.1;
        rim = 0.9;
    } else {
        color = mix(color, vec3(1.0), 0.3);
        body = 0.18;
        rim = 1.0;
    }
    sceneColor = vec4(color, texel.a);
    glowColor = vec4(mix(texel.rgb, vec3(1.0), 0.3) * (body + rim * edge), texel.a);
}
