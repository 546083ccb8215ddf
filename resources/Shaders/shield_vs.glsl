#version 450 core
// The shield ring on the player's quad, lifted a hair in front of the ship
// so it is drawn over it.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

uniform mat3 shieldTransform;

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;

void main() {
    vTexCoord = aTexCoord;
    vec3 world = shieldTransform * vec3(aPosition.xy, 1.0);
    gl_Position = viewProjection * vec4(world.xy, world.z + 0.002, 1.0);
}
