#version 450 core
// Full-viewport quad for the post-processing passes: the unit quad's +-0.5
// corners are stretched to clip space; no camera.
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;

out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;

void main() {
    vTexCoord = aTexCoord;
    gl_Position = vec4(aPosition.xy * 2.0, 0.0, 1.0);
}
