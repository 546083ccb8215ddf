#version 450 core
// The boss: the unit quad placed by the boss's model matrix.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

uniform mat3 bossTransform;

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;

void main() {
    vTexCoord = aTexCoord;
    gl_Position = viewProjection * vec4(bossTransform * vec3(aPosition.xy, 1.0), 1.0);
}
