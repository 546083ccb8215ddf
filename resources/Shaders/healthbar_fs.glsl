#version 450 core
// The health bar's fill, clipped to the frame by the stencil: solid colour
// from u = 0 up to currentHP with a light sheen toward the top and a bright
// leading edge; the empty rest of the frame is a dark glass backing that
// does not glow. Exactly at mid-height the fill shows the bar colour itself.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec2 vShape;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform vec4 color;
uniform float currentHP;

void main() {
    float hp = clamp(currentHP, 0.0, 1.0);
    vec4 c = clamp(color, 0.0, 1.0);
    if (vTexCoord.x > hp) {
        sceneColor = vec4(0.06, 0.03, 0.05, 0.6);
        glowColor = vec4(0.0);
        return;
    }
    float sheen = clamp(1.0 + 0.5 * (vTexCoord.y - 0.5), 0.75, 1.25);
    float edge = smoothstep(hp - 0.025, hp, vTexCoord.x) * step(0.001, hp);
    vec3 fill = mix(min(c.rgb * sheen, vec3(1.0)), vec3(1.0), edge * 0.6);
    sceneColor = vec4(fill, c.a);
    glowColor = vec4(c.rgb * 0.25 + vec3(edge * 0.4), c.a);
}
