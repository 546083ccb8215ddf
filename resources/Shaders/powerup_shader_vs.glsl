#version 450 core
// Power-up pick-ups and the black hole: one instanced quad per entity with
// its model matrix and texture layer.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;
layout(location = 4) in vec3 aModel0;
layout(location = 5) in vec3 aModel1;
layout(location = 6) in vec3 aModel2;
layout(location = 7) in float aLayer;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) flat out float vLayer;

void main() {
    vec3 world = mat3(aModel0, aModel1, aModel2) * vec3(aPosition.xy, 1.0);
    vTexCoord = aTexCoord;
    vLayer = aLayer;
    gl_Position = viewProjection * vec4(world, 1.0);
}
