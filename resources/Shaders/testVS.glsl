#version 450 core
// Ships and bullets: one instanced quad per entity, placed by its model
// matrix (the matrix's depth entry is the sprite's depth), with the texture
// layer, polarity tint and hit pulse of that instance passed on flat.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;
layout(location = 4) in vec3 aModel0;
layout(location = 5) in vec3 aModel1;
layout(location = 6) in vec3 aModel2;
layout(location = 7) in float aLayer;
layout(location = 8) in vec4 aTint;
layout(location = 9) in float aHitPulse;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) flat out float vLayer;
layout(location = 2) flat out vec4 vTint;
layout(location = 3) flat out float vHitPulse;

void main() {
    vec3 world = mat3(aModel0, aModel1, aModel2) * vec3(aPosition.xy, 1.0);
    vTexCoord = aTexCoord;
    vLayer = aLayer;
    vTint = aTint;
    vHitPulse = aHitPulse;
    gl_Position = viewProjection * vec4(world, 1.0);
}
