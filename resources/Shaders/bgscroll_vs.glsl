#version 450 core
// Background layers (and full-screen pictures): one instanced quad per
// layer entity. The scroll clock is passed on to the fragment stage, which
// knows how many layers there are and so how fast each one moves.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;
layout(location = 4) in vec3 aModel0;
layout(location = 5) in vec3 aModel1;
layout(location = 6) in vec3 aModel2;
layout(location = 7) in float aLayer;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

uniform float elapsedTime;

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) flat out float vLayer;
layout(location = 2) flat out float vElapsedTime;

void main() {
    vec3 world = mat3(aModel0, aModel1, aModel2) * vec3(aPosition.xy, 1.0);
    vTexCoord = aTexCoord;
    vLayer = aLayer;
    vElapsedTime = elapsedTime;
    gl_Position = viewProjection * vec4(world, 1.0);
}
