#version 450 core
// A slider's frame: the quad's corners drawn as a line loop, pushed out a
// little so the line sits just outside the body.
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
layout(location = 0) flat out float vState;

void main() {
    vec3 world = mat3(aModel0, aModel1, aModel2) * vec3(aPosition.xy * 1.06, 1.0);
    vState = floor(aStateFill.x + 0.5);
    gl_Position = viewProjection * vec4(world.xy, world.z + 0.001, 1.0);
}
