#version 450 core
// One axis of a separable Gaussian blur (sigma 4.5 texels) of the glow image.
// Pairs of neighbouring texels are read with one bilinear fetch placed
// between them, so 13 fetches give the exact 25-texel kernel. Twenty
// alternating passes widen it to a soft halo of about 14 texels sigma.
// The targets hold 8 bits per channel; plain rounding would shave the faint
// edge of the halo off a little more on every pass, so each pass adds less
// than half a step of noise first, which rounds faint values up as often as
// they deserve while a black pixel stays black.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

uniform sampler2D renderedScene;
uniform int horizontal;

const float centreWeight = 0.0891332;
const float offsets[6] = float[](1.4814899, 3.4568974, 5.4325131, 7.4084515, 9.3848208, 11.3617212);
const float weights[6] = float[](0.1677099, 0.1314158, 0.0847228, 0.0449372, 0.0196087, 0.0070389);

void main() {
    vec2 texel = 1.0 / vec2(textureSize(renderedScene, 0));
    vec2 axis = horizontal == 1 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec3 sum = texture(renderedScene, vTexCoord).rgb * centreWeight;
    for (int i = 0; i < 6; ++i) {
        vec2 offset = axis * offsets[i];
        sum += texture(renderedScene, vTexCoord + offset).rgb * weights[i];
        sum += texture(renderedScene, vTexCoord - offset).rgb * weights[i];
    }
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy + float(horizontal) * 17.0,
                                               vec2(0.06711056, 0.00583715))));
    fragColor = vec4(sum + (noise - 0.5) * (0.999 / 255.0), 1.0);
}
