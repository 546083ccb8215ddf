#version 450 core
// An exhaust puff: a soft disc with a white-hot core, fading with its life;
// it glows in its own colour.
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in vec4 vColor;
layout(location = 2) flat in float vFade;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

void main() {
    float d = length(vTexCoord - vec2(0.5)) * 2.0;
    float disc = 1.0 - smoothstep(0.2, 1.0, d);
    vec4 color = clamp(vColor, 0.0, 1.0);
    float alpha = disc * color.a * vFade;
    if (alpha < 0.004) discard;
    vec3 hot = mix(color.rgb, vec3(1.0), (1.0 - d) * 0.6 * vFade);
    sceneColor = vec4(hot, alpha);
    glowColor = vec4(color.rgb, alpha);
}
