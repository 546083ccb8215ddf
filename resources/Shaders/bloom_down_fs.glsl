#version 450 core
// One step down the glow chain: the next smaller target is filled from the
// one above it with a 13-fetch filter (a 6 x 6 texel footprint: the centre
// 4 x 4 box weighted most, four overlapping 2 x 2 boxes around it), which
// halves the size without the shimmer a plain 2 x 2 average gives moving
// sprites.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

uniform sampler2D source;

void main() {
    vec2 t = 1.0 / vec2(textureSize(source, 0));
    vec3 a = texture(source, vTexCoord + t * vec2(-2.0, 2.0)).rgb;
    vec3 b = texture(source, vTexCoord + t * vec2(0.0, 2.0)).rgb;
    vec3 c = texture(source, vTexCoord + t * vec2(2.0, 2.0)).rgb;
    vec3 d = texture(source, vTexCoord + t * vec2(-2.0, 0.0)).rgb;
    vec3 e = texture(source, vTexCoord).rgb;
    vec3 f = texture(source, vTexCoord + t * vec2(2.0, 0.0)).rgb;
    vec3 g = texture(source, vTexCoord + t * vec2(-2.0, -2.0)).rgb;
    vec3 h = texture(source, vTexCoord + t * vec2(0.0, -2.0)).rgb;
    vec3 i = texture(source, vTexCoord + t * vec2(2.0, -2.0)).rgb;
    vec3 j = texture(source, vTexCoord + t * vec2(-1.0, 1.0)).rgb;
    vec3 k = texture(source, vTexCoord + t * vec2(1.0, 1.0)).rgb;
    vec3 l = texture(source, vTexCoord + t * vec2(-1.0, -1.0)).rgb;
    vec3 m = texture(source, vTexCoord + t * vec2(1.0, -1.0)).rgb;
    vec3 sum = e * 0.125 + (a + c + g + i) * 0.03125 + (b + d + f + h) * 0.0625 + (j + k + l + m) * 0.125;
    fragColor = vec4(sum, 1.0);
}
