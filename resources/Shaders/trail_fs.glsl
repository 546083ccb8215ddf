#version 450 core
// Trail colour, faded by its alpha (which the trail system drives below 0;
// clamped here). The ribbon also glows, a little weaker than it looks.
layout(location = 0) in vec4 vColor;
layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

void main() {
    vec4 color = clamp(vColor, 0.0, 1.0);
    sceneColor = color;
    glowColor = vec4(color.rgb * 0.6, color.a);
}
