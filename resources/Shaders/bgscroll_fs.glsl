#version 450 core
// Parallax: layer 0 is the far sky and barely drifts; each nearer layer
// scrolls faster, the nearest (numBGs - 1) fastest. The pictures wrap
// horizontally. Only the offset's fraction is used so the scroll stays smooth
// however long the clock has run. With a stopped clock (0) nothing moves.
// The brightest lights of a layer glow softly. The picture's coordinates
// are the page's through vMap (times 1 plus 0 where the layer is whole).
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) flat in float vLayer;
layout(location = 2) flat in float vElapsedTime;
layout(location = 3) flat in float vPage;
layout(location = 4) flat in vec4 vMap;

layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;

uniform sampler2DArray uTextureArray;
uniform float numBGs;

void main() {
    float nearness = numBGs > 1.0 ? clamp(vLayer / (numBGs - 1.0), 0.0, 1.0) : 0.0;
    float speed = 0.006 + 0.075 * pow(nearness, 1.5);
    float offset = fract(vElapsedTime * speed);
    vec2 picture = vec2(vTexCoord.x + offset, vTexCoord.y);
    vec4 texel = texture(uTextureArray, vec3(picture * vMap.xy + vMap.zw, vPage));
    if (texel.a < 0.01) discard;
    sceneColor = texel;
    float brightness = max(texel.r, max(texel.g, texel.b));
    glowColor = vec4(texel.rgb * smoothstep(0.7, 1.0, brightness) * 0.5, texel.a);
}
