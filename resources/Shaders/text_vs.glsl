#version 450 core
// Run-time text: one instanced quad per glyph, its corners taken from the
// glyph's box and its atlas box.
layout(location = 3) in vec2 aTexCoord;
layout(location = 4) in vec4 aBox;      // x0, y0, x1, y1 in world units
layout(location = 5) in vec4 aAtlasBox; // u0, v0, u1, v1
layout(location = 6) in vec4 aColour;
layout(location = 7) in vec2 aGlowDepth;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) flat out vec4 vColour;
layout(location = 2) flat out float vGlow;

void main() {
    vec2 corner = clamp(aTexCoord, 0.0, 1.0);
    vTexCoord = mix(aAtlasBox.xy, aAtlasBox.zw, corner);
    vColour = aColour;
    vGlow = aGlowDepth.x;
    gl_Position = viewProjection * vec4(mix(aBox.xy, aBox.zw, corner), aGlowDepth.y, 1.0);
}
