#version 450 core
// The slider frame: white, cyan and glowing on the selected slider.
layout(location = 0) flat in float vState;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

void main() {
    bool selected = mod(vState, 4.0) >= 1.0; // a switch carries 4 on top of its state
    vec3 color = selected ? vec3(0.55, 1.0, 1.0) : vec3(0.85, 0.88, 0.95);
    sceneColor = vec4(color, 1.0);
    glowColor = vec4(color * (selected ? 0.9 : 0.3), 1.0);
}
