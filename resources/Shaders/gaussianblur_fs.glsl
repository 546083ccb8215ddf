#version 450 core
// One axis of a separable Gaussian blur of the glow image. Taps are spread
// 1.5 texels apart (bilinear fetches between texels), so the twenty
// alternating passes build a wide, soft halo without a larger kernel.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

uniform sampler2D renderedScene;
uniform int horizontal;

const float weights[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
const float tapSpacing = 1.5;

void main() {
    vec2 texel = 1.0 / vec2(textureSize(renderedScene, 0));
    vec2 stepUV = (horizontal == 1 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y)) * tapSpacing;
    vec3 sum = texture(renderedScene, vTexCoord).rgb * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(renderedScene, vTexCoord + stepUV * float(i)).rgb * weights[i];
        sum += texture(renderedScene, vTexCoord - stepUV * float(i)).rgb * weights[i];
    }
    fragColor = vec4(sum, 1.0);
}
