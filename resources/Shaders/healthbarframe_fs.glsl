#version 450 core
// The health bar's frame: drawn once invisible (alpha 0) to mark the slanted
// shape in the stencil, then as the outline in the bar's colour, which glows.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec2 vShape;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform vec4 color;

void main() {
    vec4 c = clamp(color, 0.0, 1.0);
    sceneColor = c;
    glowColor = vec4(c.rgb * 0.9, c.a);
}
