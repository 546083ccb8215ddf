#version 450 core
// Trail ribbons: world-space strip vertices with their fading colour. Drawn
// a hair behind z = 0 so the sprite that leaves the trail stays on top.
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec4 vColor;

void main() {
    vColor = aColor;
    gl_Position = viewProjection * vec4(aPosition, -0.01, 1.0);
}
