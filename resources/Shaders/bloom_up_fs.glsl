#version 450 core
// One step back up the glow chain: the smaller target, spread by a 3 x 3
// tent, plus this size's own downsampled glow. Each size's weight sets how
// much of the halo is tight and how much is wide; together they shape the
// halo to the look of the full-resolution blur.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

uniform sampler2D coarser;
uniform sampler2D level;
uniform float coarserWeight;
uniform float levelWeight;
uniform float radius; // in texels of the smaller target

void main() {
    vec2 t = radius / vec2(textureSize(coarser, 0));
    vec3 sum = texture(coarser, vTexCoord).rgb * 4.0;
    sum += (texture(coarser, vTexCoord + vec2(-t.x, 0.0)).rgb + texture(coarser, vTexCoord + vec2(t.x, 0.0)).rgb +
            texture(coarser, vTexCoord + vec2(0.0, -t.y)).rgb + texture(coarser, vTexCoord + vec2(0.0, t.y)).rgb) * 2.0;
    sum += texture(coarser, vTexCoord + vec2(-t.x, -t.y)).rgb + texture(coarser, vTexCoord + vec2(t.x, -t.y)).rgb +
           texture(coarser, vTexCoord + vec2(-t.x, t.y)).rgb + texture(coarser, vTexCoord + vec2(t.x, t.y)).rgb;
    vec3 own = levelWeight > 0.0 ? texture(level, vTexCoord).rgb * levelWeight : vec3(0.0);
    fragColor = vec4(sum * (coarserWeight / 16.0) + own, 1.0);
}
