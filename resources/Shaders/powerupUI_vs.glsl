#version 450 core
// A power-up slot icon, its outline ring and its pulse: the unit quad placed
// by uModelMat, showing layer uTexIndex.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

uniform mat3 uModelMat;
uniform float uTexIndex;

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) flat out float vLayer;

void main() {
    vTexCoord = aTexCoord;
    vLayer = uTexIndex;
    gl_Position = viewProjection * vec4(uModelMat * vec3(aPosition.xy, 1.0), 1.0);
}
