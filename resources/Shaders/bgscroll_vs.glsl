#version 450 core
// Background layers (and full-screen pictures): each layer entity is drawn as
// the rectangles of its picture that hold anything (aCover, in texture
// coordinates), so the empty parts of a layer cost nothing. The picture
// scrolls and wraps around, so each rectangle comes twice: where it is
// (aWrap 0) and wrapped in from the right (aWrap 1); the part of either
// outside the layer's quad collapses to nothing. aWrap below 0 draws the
// layer's whole quad as it stands. The fragment stage reads the
// picture at the layer-local position plus the same scroll offset, so every
// pixel shows what the whole quad would have shown there. A layer held packed
// (only its rectangles kept) reads each rectangle from its page: aPage, and
// aMap from the picture's coordinates to the page's.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;
layout(location = 4) in vec3 aModel0;
layout(location = 5) in vec3 aModel1;
layout(location = 6) in vec3 aModel2;
layout(location = 7) in float aLayer;
layout(location = 8) in vec4 aCover;
layout(location = 9) in float aWrap;
layout(location = 10) in float aPage;
layout(location = 11) in vec4 aMap;

layout(std140, binding = 0) uniform Camera {
    mat4 viewProjection;
};

uniform float elapsedTime;
uniform float numBGs;

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) flat out float vLayer;
layout(location = 2) flat out float vElapsedTime;
layout(location = 3) flat out float vPage;
layout(location = 4) flat out vec4 vMap;

// As the fragment stage scrolls the layer.
float ScrollOffset() {
    float nearness = numBGs > 1.0 ? clamp(aLayer / (numBGs - 1.0), 0.0, 1.0) : 0.0;
    float speed = 0.006 + 0.075 * pow(nearness, 1.5);
    return fract(elapsedTime * speed);
}

void main() {
    vec2 local = aTexCoord;
    if (aWrap >= 0.0) {
        vec2 picture = mix(aCover.xy, aCover.zw, aTexCoord);
        local = vec2(clamp(picture.x - ScrollOffset() + aWrap, 0.0, 1.0), picture.y);
    }
    vec3 world = mat3(aModel0, aModel1, aModel2) * vec3(local - 0.5, 1.0);
    vTexCoord = local;
    vLayer = aLayer;
    vElapsedTime = elapsedTime;
    vPage = aPage;
    vMap = aMap;
    gl_Position = viewProjection * vec4(world, 1.0);
}
