#version 450 core
// Volume and on/off sliders: one instanced quad per slider with its
// interactive state and fill fraction.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;
layout(location = 4) in vec3 aModel0;
layout(location = 5) in vec3 aModel1;
layout(location = 6) in vec3 aModel2;
layout(location = 7) in vec2 aStateFill;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) flat out float vState;
layout(location = 2) flat out float vFill;

void main() {
    vec3 world = mat3(aModel0, aModel1, aModel2) * vec3(aPosition.xy, 1.0);
    vTexCoord = aTexCoord;
    vState = floor(aStateFill.x + 0.5);
    vFill = aStateFill.y;
    gl_Position = viewProjection * vec4(world, 1.0);
}
