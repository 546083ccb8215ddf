#version 450 core
// Engine exhaust: one work group per burst slot, one invocation per record.
// Live records drift by their velocity, slowed by drag, and burn down their
// life. A record the CPU has just written says alive = 1; the first step
// keeps its starting life in the spare word and marks it 2, so drawing can
// fade it by the share of life left.
layout(local_size_x = 16) in;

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

const float drag = 3.0;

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
