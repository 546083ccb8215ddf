#version 450 core
// Explosion sparks: one work group per burst slot, one invocation per
// record. Sparks fly out fast and are braked hard by drag, and burn down
// their life. As for the exhaust, the first step keeps a new record's
// starting life (alive 1 -> 2) so drawing can fade it.
layout(local_size_x = 128) in;

struct Particle {
    vec4 color;
    vec2 position;
    vec2 velocity;
    int alive;
    float life;
    float startLife;
    float spare;
};
layout(std430, binding = 0) buffer Particles {
    Particle particles[];
};

uniform float dt;

const float drag = 5.0;

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= uint(particles.length())) return;
    Particle p = particles[i];
    if (p.alive == 0) return;
    if (p.alive == 1) {
        p.startLife = max(p.life, 1e-4);
        p.alive = 2;
    }
    p.position += p.velocity * dt;
    p.velocity *= exp(-drag * dt);
    p.life -= dt;
    if (p.life <= 0.0) p.alive = 0;
    particles[i] = p;
}
