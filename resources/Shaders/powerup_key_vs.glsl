#version 450 core
// The key prompt of a power-up slot, given the icon's own model matrix: a
// smaller quad centred just below the icon, clear of its outline ring.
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

const float promptSize = 0.6;
const vec2 promptOffset = vec2(0.0, -0.98);

void main() {
    vTexCoord = aTexCoord;
    vLayer = uTexIndex;
    vec3 world = uModelMat * vec3(aPosition.xy * promptSize + promptOffset, 1.0);
    gl_Position = viewProjection * vec4(world, 1.0);
}
