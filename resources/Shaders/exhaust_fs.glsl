#version 450 core
// An exhaust puff: a disc with a white-hot core. As its life runs down it
// shrinks (vertex stage) and dims toward its own colour; it glows in that
// colour.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in vec4 vColor;
layout(location = 2) flat in float vFade;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

void main() {
    float d = length(vTexCoord - vec2(0.5)) * 2.0;
    vec4 color = clamp(vColor, 0.0, 1.0);
    float strength = color.a * vFade;
    // Particles are drawn before the backdrop and every sprite; they mark
    // depth so the opaque backdrop drawn later cannot paint over them, and
    // what they cover is not there yet to blend with. So a pixel is wholly
    // the particle's or not; the bloom gives the soft edge.
    if (d > 0.75 || strength < 0.03) discard;
    vec3 hot = mix(color.rgb, vec3(1.0), (1.0 - d) * 0.6 * vFade);
    sceneColor = vec4(hot * (0.3 + 0.7 * strength), 1.0);
    glowColor = vec4(color.rgb * strength, 1.0);
}
