#version 450 core
// Menu buttons and the menu cursor: one instanced quad per entity with its
// texture layer and interactive state (0 idle, 1 selected, 2 activated).
// A selected button stands a little larger; an activated one is pressed in.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;
layout(location = 4) in vec3 aModel0;
layout(location = 5) in vec3 aModel1;
layout(location = 6) in vec3 aModel2;
layout(location = 7) in vec2 aLayerState;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) flat out float vLayer;
layout(location = 2) flat out float vState;

void main() {
    float state = floor(aLayerState.y + 0.5);
    float size = state == 1.0 ? 1.06 : (state == 2.0 ? 0.97 : 1.0);
    vec3 world = mat3(aModel0, aModel1, aModel2) * vec3(aPosition.xy * size, 1.0);
    vTexCoord = aTexCoord;
    vLayer = aLayerState.x;
    vState = state;
    gl_Position = viewProjection * vec4(world, 1.0);
}
