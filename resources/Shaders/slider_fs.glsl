#version 450 core
// A slider's body: filled from the left up to its fraction, over a dark
// track. The selected slider fills in bright cyan and glows; the others in
// a calm white.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vState;
layout(location = 2) flat in float vFill;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

void main() {
    float fill = clamp(vFill, 0.0, 1.0);
    bool selected = vState >= 1.0;
    if (vTexCoord.x > fill) {
        sceneColor = vec4(0.07, 0.09, 0.13, 0.65);
        glowColor = vec4(0.0);
        return;
    }
    vec3 color = selected ? vec3(0.3, 1.0, 1.0) : vec3(0.82, 0.87, 0.93);
    float shade = 0.82 + 0.18 * vTexCoord.y;
    sceneColor = vec4(color * shade, 0.95);
    glowColor = vec4(color * (selected ? 0.35 : 0.1), 0.95);
}
