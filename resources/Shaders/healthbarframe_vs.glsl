#version 450 core
// The health bar's shapes (the slanted frame and the fill rectangle, in
// shape units of +-1.3 by +-0.3), scaled and placed at the bar's position;
// the position's third value is the depth.
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

uniform vec3 healthBarPos;
uniform vec2 healthBarScale;

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) out vec2 vShape;

void main() {
    vTexCoord = aTexCoord;
    vShape = aPosition;
    gl_Position = viewProjection * vec4(aPosition * healthBarScale + healthBarPos.xy, healthBarPos.z, 1.0);
}
