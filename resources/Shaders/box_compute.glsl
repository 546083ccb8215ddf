#version 450 core
// Menu-button sparks: one work group per burst slot, one invocation per
// record. Sparks rise with their velocity, sway sideways on the running
// clock (each at its own phase) and burn down their life. In these records
// life comes before alive. The first step keeps a new record's starting
// life (alive 1 -> 2) so drawing can fade it.
layout(local_size_x = 2) in;

struct Particle {
    vec4 color;
    vec2 position;
    vec2 velocity;
    float life;
    int alive;
    float startLife;
    float spare;
};
layout(std430, binding = 0) buffer Particles {
    Particle particles[];
};

uniform float dt;
uniform float elapsedTime;

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= uint(particles.length())) return;
    Particle p = particles[i];
    if (p.alive == 0) return;
    if (p.alive == 1) {
        p.startLife = max(p.life, 1e-4);
        p.alive = 2;
    }
    float phase = float(i) * 2.399963;
    float sway = sin(elapsedTime * 4.0 + phase) * 0.035;
    p.position += (p.velocity + vec2(sway, 0.0)) * dt;
    p.life -= dt;
    if (p.life <= 0.0) p.alive = 0;
    particles[i] = p;
}
