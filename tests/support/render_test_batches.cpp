// Test batches for the renderer, and the draw-call counter.
#include "support/render_test_batches.hpp"

#include <epoxy/gl.h>

#include <GLFW/glfw3.h>

#include <cstring>
#include <string>

#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/vertex_array.hpp"

using namespace VOREN;

namespace DYTest {

namespace {

// Draws instanced quads and GPU-simulated particles with small real shaders, and counts the GL
// calls made. AddInstance writes a sprite's matrix and colour into mapped buffers at index
// instanceCount, and Render draws that many quads from them. A particle burst fills records in a
// slot, the compute shader moves and ages them, and the vertex shader reads the same kind of
// record by instance number. DrawCallCounter stands apart from the batches: it swaps epoxy's
// function pointers for wrappers that add to static totals.
constexpr const char* kSpriteVS = R"(#version 450 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aTexCoord;
layout(location = 4) in vec3 aModel0;
layout(location = 5) in vec3 aModel1;
layout(location = 6) in vec3 aModel2;
layout(location = 7) in vec4 aColor;
layout(location = 8) in float aGlow;
layout(std140, binding = 0) uniform Camera { mat4 viewProjection; };
out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) out vec4 vColor;
layout(location = 2) out float vGlow;
void main() {
    vec3 p = mat3(aModel0, aModel1, aModel2) * vec3(aPosition.xy, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
    vGlow = aGlow;
    gl_Position = viewProjection * vec4(p, 1.0);
}
)";

// The value 1 tested for shape has to match Shape::Disc. There d is 0 at texture coordinate (0.5,
// 0.5) and 1 at (1.0, 0.5); a corner at (1.0, 1.0) gives about 1.41 and is discarded. Coverage
// fades from d = 0.85 to 1.0, which softens the rim in both targets.
constexpr const char* kSpriteFS = R"(#version 450 core
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec4 vColor;
layout(location = 2) in float vGlow;
layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;
uniform int shape;
void main() {
    float coverage = 1.0;
    if (shape == 1) {
        float d = length(vTexCoord - vec2(0.5)) * 2.0;
        if (d > 1.0) discard;
        coverage = 1.0 - smoothstep(0.85, 1.0, d);
    }
    sceneColor = vec4(vColor.rgb, vColor.a * coverage);
    glowColor = vec4(vColor.rgb * vGlow, vColor.a * coverage);
}
)";

// The work group size is spliced into the source, and each invocation handles the record at its
// global index: with perSlot 64, invocation 3 of group 2 takes record 131. A record is 16 + 8 + 8
// + 4 + 4 + 8 = 48 bytes under std430, so this struct, the one in ParticleVS and VNParticleRecord
// must change together.
std::string ParticleCS(std::uint32_t perSlot) {
    return "#version 450 core\nlayout(local_size_x = " + std::to_string(perSlot) + R"() in;
struct Particle { vec4 color; vec2 position; vec2 velocity; int alive; float life; vec2 unused; };
layout(std430, binding = 0) buffer Particles { Particle particles[]; };
uniform float dt;
void main() {
    uint i = gl_GlobalInvocationID.x;
    if (particles[i].alive == 0) return;
    particles[i].position += particles[i].velocity * dt;
    particles[i].life -= dt;
    if (particles[i].life <= 0.0) particles[i].alive = 0;
}
)";
}

// The size is baked in as a literal, 0.1f becoming 0.100000, so another size needs another
// program. Dead records are still instanced, but all their corners go to (2, 2, 2, 1), outside the
// clip volume, so they leave no pixels.
std::string ParticleVS(float size) {
    return R"(#version 450 core
layout(location = 0) in vec3 aPosition;
struct Particle { vec4 color; vec2 position; vec2 velocity; int alive; float life; vec2 unused; };
layout(std430, binding = 0) readonly buffer Particles { Particle particles[]; };
layout(std140, binding = 0) uniform Camera { mat4 viewProjection; };
out gl_PerVertex { vec4 gl_Position; };
layout(location = 0) out vec4 vColor;
void main() {
    Particle p = particles[gl_InstanceID];
    vColor = p.color;
    if (p.alive == 0) { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); return; }
    gl_Position = viewProjection * vec4(p.position + aPosition.xy * )" +
           std::to_string(size) + R"(, 0.0, 1.0);
}
)";
}

constexpr const char* kParticleFS = R"(#version 450 core
layout(location = 0) in vec4 vColor;
layout(location = 0) out vec4 sceneColor;
layout(location = 1) out vec4 glowColor;
void main() { sceneColor = vColor; glowColor = vColor; }
)";

} // namespace

SpriteTestBatch::SpriteTestBatch(std::string name_, vec4 color_, float glow_, std::uint32_t capacity, Shape shape_,
                                 BatchLog* log_)
    : name(std::move(name_)), color(color_), glow(glow_), shape(shape_), log(log_) {
    instanceCapacity = capacity;
    vertexProgram = std::make_unique<VNShaderProgram>(GL_VERTEX_SHADER, std::vector<std::string>{kSpriteVS});
    fragmentProgram = std::make_unique<VNShaderProgram>(GL_FRAGMENT_SHADER, std::vector<std::string>{kSpriteFS});
    quadVertices = CreateQuadVertexBuffer(1.0f);
    quadElements = CreateQuadElementBuffer();
    vertexArray = CreateQuadVertexArray();
    // The component counts mirror the per-instance inputs of kSpriteVS, three vec3 columns and
    // then a vec4 with a float, so shader and layouts have to change together.
    vertexArray->AddLayout({{0, 3}, {0, 3}, {0, 3}}, 1);
    vertexArray->AddLayout({{0, 4}, {0, 1}}, 1);
    VNVertexArray::Unbind();
    // Strides follow from those inputs: 9 floats make 36 bytes and 5 floats make 20. A capacity of
    // 5000 therefore asks for 180000 and 100000 bytes.
    models = CreateMappedVertexBuffer(1, capacity * 36, capacity);
    colors = CreateMappedVertexBuffer(2, capacity * 20, capacity);
}

void SpriteTestBatch::AddInstance(EntityID entity) {
    const std::size_t slot = instanceCount;
    const VNTransformComponent* transform = GetComponent<VNTransformComponent>(entity);
    // An entity without a transform is still added, with a default-constructed matrix.
    const mat3 model = transform ? transform->modelMatrix : mat3();
    // Slot 2 puts its matrix at byte 72 and its colour at float 10, which is byte 40.
    std::memcpy(models.As<std::byte>() + slot * 36, model.data(), 36);
    float* c = colors.As<float>() + slot * 5;
    c[0] = color.x;
    c[1] = color.y;
    c[2] = color.z;
    c[3] = color.w;
    c[4] = glow;
    if (log) log->adds.emplace_back(name, entity);
}

void SpriteTestBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    if (log) log->renders.push_back(name);
    vertexArray->Bind();
    vertexArray->BindVertexBuffer(*quadVertices);
    vertexArray->BindVertexBuffer(*models.buffer);
    vertexArray->BindVertexBuffer(*colors.buffer);
    vertexProgram->Use(pipeline);
    fragmentProgram->Use(pipeline);
    fragmentProgram->SetInt("shape", static_cast<int>(shape));
    BindCamera(cameraBuffer);
    // The element buffer binding belongs to the bound vertex array in core GL, so this has to
    // follow vertexArray->Bind and precede the draw, whose null index pointer means offset 0 in
    // that buffer.
    quadElements->Bind();
    // Six indices make the quad's two triangles. With no instances the call is still issued, and
    // DrawCallCounter still counts it.
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instanceCount));
    quadElements->Unbind();
    VNVertexArray::Unbind();
}

// perSlot goes both to the base class and into the compute source, which keeps the work group as
// large as a slot.
ParticleTestBatch::ParticleTestBatch(std::uint32_t perSlot, std::uint32_t slots, float size)
    : VNParticleComputeBatch(
          perSlot, slots,
          std::make_unique<VNShaderProgram>(GL_COMPUTE_SHADER, std::vector<std::string>{ParticleCS(perSlot)}),
          std::make_unique<VNShaderProgram>(GL_VERTEX_SHADER, std::vector<std::string>{ParticleVS(size)}),
          std::make_unique<VNShaderProgram>(GL_FRAGMENT_SHADER, std::vector<std::string>{kParticleFS})) {}

void ParticleTestBatch::EmitBurst(EntityID entity, const VNParticleSlot& slot) {
    // Counted before the emitter check, so a burst from an entity without an emitter also shows up
    // here.
    ++bursts;
    const VNEmitterComponent* emitter = GetComponent<VNEmitterComponent>(entity);
    if (!emitter) return;
    const VNTransformComponent* transform = GetComponent<VNTransformComponent>(entity);
    const vec2 position = transform ? transform->position : vec2();
    // Deliberately asks for `count` records: the slot refuses those past its end.
    for (std::int32_t i = 0; i < emitter->count; ++i) {
        VNParticleRecord* r = slot.At(static_cast<std::uint32_t>(i));
        if (!r) break;
        r->color = emitter->color;
        r->position = position + emitter->offset;
        // Taking the first entry of each range, not a random value, makes motion predictable:
        // speed 2 and life 1 at dt 0.25 move a particle 0.5 per step and end it on the fourth.
        r->velocity = vec2(emitter->speedRange[0], 0.0f);
        r->alive = 1;
        r->life = emitter->lifetime[0];
    }
}

std::vector<VNParticleRecord> ParticleTestBatch::ReadRecords() const {
    std::vector<VNParticleRecord> records(RecordCount());
    // Waits for the GL commands issued so far to complete before the copy, at the price of
    // stalling the caller.
    glFinish();
    glGetNamedBufferSubData(particles.buffer->id, 0, static_cast<GLsizeiptr>(records.size() * sizeof(VNParticleRecord)),
                            records.data());
    return records;
}

// ---- draw-call counter ------------------------------------------------------

int DrawCallCounter::draws = 0;
int DrawCallCounter::dispatches = 0;

namespace {
PFNGLDRAWELEMENTSPROC savedDrawElements, realDrawElements;
PFNGLDRAWELEMENTSINSTANCEDPROC savedDrawElementsInstanced, realDrawElementsInstanced;
PFNGLDRAWARRAYSPROC savedDrawArrays, realDrawArrays;
PFNGLDRAWARRAYSINSTANCEDPROC savedDrawArraysInstanced, realDrawArraysInstanced;
PFNGLMULTIDRAWELEMENTSINDIRECTPROC savedMultiDrawElementsIndirect, realMultiDrawElementsIndirect;
PFNGLDRAWELEMENTSINDIRECTPROC savedDrawElementsIndirect, realDrawElementsIndirect;
PFNGLDISPATCHCOMPUTEPROC savedDispatchCompute, realDispatchCompute;

void GLAPIENTRY CountDrawElements(GLenum m, GLsizei c, GLenum t, const void* i) {
    ++DrawCallCounter::draws;
    realDrawElements(m, c, t, i);
}
void GLAPIENTRY CountDrawElementsInstanced(GLenum m, GLsizei c, GLenum t, const void* i, GLsizei n) {
    ++DrawCallCounter::draws;
    realDrawElementsInstanced(m, c, t, i, n);
}
void GLAPIENTRY CountDrawArrays(GLenum m, GLint f, GLsizei c) {
    ++DrawCallCounter::draws;
    realDrawArrays(m, f, c);
}
void GLAPIENTRY CountDrawArraysInstanced(GLenum m, GLint f, GLsizei c, GLsizei n) {
    ++DrawCallCounter::draws;
    realDrawArraysInstanced(m, f, c, n);
}
void GLAPIENTRY CountMultiDrawElementsIndirect(GLenum m, GLenum t, const void* i, GLsizei n, GLsizei s) {
    // A multi-draw counts as one call whatever n is: n = 100 adds 1 to draws.
    ++DrawCallCounter::draws;
    realMultiDrawElementsIndirect(m, t, i, n, s);
}
void GLAPIENTRY CountDrawElementsIndirect(GLenum m, GLenum t, const void* i) {
    ++DrawCallCounter::draws;
    realDrawElementsIndirect(m, t, i);
}
void GLAPIENTRY CountDispatchCompute(GLuint x, GLuint y, GLuint z) {
    ++DrawCallCounter::dispatches;
    realDispatchCompute(x, y, z);
}

// F is deduced from four arguments, so a wrapper whose signature differs from the GL entry point
// doesn't compile.
template <class F>
void Hook(F& slot, F& saved, F& real, F counting, const char* name) {
    saved = slot;
    // The wrapper forwards to the driver's address rather than to saved, because epoxy's initial
    // pointer resolves itself on first call and overwrites slot, which would unhook the wrapper.
    // The lookup needs a current context.
    real = reinterpret_cast<F>(glfwGetProcAddress(name));
    slot = counting;
}
} // namespace

// Only the seven entry points hooked here are counted; other draw variants pass unnoticed.
// Counters must not overlap, since the saved pointers are shared and a second one would save the
// wrappers as the originals.
DrawCallCounter::DrawCallCounter() {
    Reset();
    Hook(epoxy_glDrawElements, savedDrawElements, realDrawElements, &CountDrawElements, "glDrawElements");
    Hook(epoxy_glDrawElementsInstanced, savedDrawElementsInstanced, realDrawElementsInstanced,
         &CountDrawElementsInstanced, "glDrawElementsInstanced");
    Hook(epoxy_glDrawArrays, savedDrawArrays, realDrawArrays, &CountDrawArrays, "glDrawArrays");
    Hook(epoxy_glDrawArraysInstanced, savedDrawArraysInstanced, realDrawArraysInstanced, &CountDrawArraysInstanced,
         "glDrawArraysInstanced");
    Hook(epoxy_glMultiDrawElementsIndirect, savedMultiDrawElementsIndirect, realMultiDrawElementsIndirect,
         &CountMultiDrawElementsIndirect, "glMultiDrawElementsIndirect");
    Hook(epoxy_glDrawElementsIndirect, savedDrawElementsIndirect, realDrawElementsIndirect, &CountDrawElementsIndirect,
         "glDrawElementsIndirect");
    Hook(epoxy_glDispatchCompute, savedDispatchCompute, realDispatchCompute, &CountDispatchCompute,
         "glDispatchCompute");
}

// Puts back what epoxy held before. The totals are static and stay readable until the next counter
// or Reset zeroes them.
DrawCallCounter::~DrawCallCounter() {
    epoxy_glDrawElements = savedDrawElements;
    epoxy_glDrawElementsInstanced = savedDrawElementsInstanced;
    epoxy_glDrawArrays = savedDrawArrays;
    epoxy_glDrawArraysInstanced = savedDrawArraysInstanced;
    epoxy_glMultiDrawElementsIndirect = savedMultiDrawElementsIndirect;
    epoxy_glDrawElementsIndirect = savedDrawElementsIndirect;
    epoxy_glDispatchCompute = savedDispatchCompute;
}

} // namespace DYTest
