#version 450 core
// A slider's body: filled from the left up to its fraction, over a dark
// track. The selected slider fills in bright cyan and glows; the others in
// a calm white. An on/off switch (state 4 and up) is a check box: checked,
// an inset lime square whether selected or not, so that a checked box never
// looks like a selected row (the frame shows the selection).
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vState;
layout(location = 2) flat in float vFill;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

const vec4 kTrack = vec4(0.07, 0.09, 0.13, 0.65);

void main() {
    float fill = clamp(vFill, 0.0, 1.0);
    bool onOffSwitch = vState >= 3.5;
    bool selected = mod(vState, 4.0) >= 1.0;
    if (onOffSwitch) {
        vec2 d = abs(vTexCoord - vec2(0.5));
        bool inset = max(d.x, d.y) < 0.3;
        if (fill < 0.5 || !inset) {
            sceneColor = kTrack;
            glowColor = vec4(0.0);
            return;
        }
        vec3 check = vec3(0.6, 1.0, 0.35);
        sceneColor = vec4(check, 0.95);
        glowColor = vec4(check * 0.25, 0.95);
        return;
    }
    if (vTexCoord.x > fill) {
        sceneColor = kTrack;
        glowColor = vec4(0.0);
        return;
    }
    vec3 color = selected ? vec3(0.3, 1.0, 1.0) : vec3(0.82, 0.87, 0.93);
    float shade = 0.82 + 0.18 * vTexCoord.y;
    sceneColor = vec4(color * shade, 0.95);
    glowColor = vec4(color * (selected ? 0.35 : 0.1), 0.95);
}
