#version 450 core
// The title logo: the unit quad placed by the logo's model matrix, used by
// both of its passes.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

uniform mat3 modelMat;

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;

void main() {
    vTexCoord = aTexCoord;
    gl_Position = viewProjection * vec4(modelMat * vec3(aPosition.xy, 1.0), 1.0);
}
