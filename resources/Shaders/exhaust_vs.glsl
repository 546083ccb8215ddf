#version 450 core
// Exhaust puffs: quad gl_InstanceID at its record's position, shrinking as
// its life runs out. Dead records are moved outside the clip volume. Puffs
// sit just behind the ships.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;

struct Particle {
    vec4 color;
    vec2 position;
    vec2 velocity;
    int alive;
    float life;
    float startLife;
    float spare;
};
layout(std430, binding = 0) readonly buffer Particles {
    Particle particles[];
};

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) flat out vec4 vColor;
layout(location = 2) flat out float vFade;

void main() {
    Particle p = particles[gl_InstanceID];
    if (p.alive == 0) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        vTexCoord = vec2(0.0);
        vColor = vec4(0.0);
        vFade = 0.0;
        return;
    }
    float fade = p.alive == 1 ? 1.0 : clamp(p.life / p.startLife, 0.0, 1.0);
    float size = mix(0.01, 0.03, fade);
    vTexCoord = aTexCoord;
    vColor = p.color;
    vFade = fade;
    gl_Position = viewProjection * vec4(p.position + aPosition.xy * size, -0.05, 1.0);
}
