// Ships and bullets in one indirect draw.
#include "game/batches/character_batch.hpp"

#include <epoxy/gl.h>

#include "engine/ecs/registry.hpp"
#include "game/gameplay/character_components.hpp"
#include "game/gameplay/polarity.hpp"

using namespace VOREN;

namespace DY {
namespace {

// The bullet layers of the character pictures: one round bolt that every
// bullet is given, and its square twin that a square bullet is drawn with, so
// the two polarities differ in shape and not by colour alone.
constexpr float kRoundBulletLayer = 8.0f;
constexpr float kSquareBulletLayer = 10.0f;

} // namespace

DYCharacterBatch::DYCharacterBatch(const std::vector<std::string>& paths)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "testVS.glsl")),
      fragmentProgram(LoadBatchProgram(GL_FRAGMENT_SHADER, "testFS.glsl")),
      indirect(CreateQuadIndirectBuffer()),
      textures(LoadTextureArray(paths)) {
    instanceCapacity = kSlots;
    // The widths must match the buffers created below: layer 1 float at binding 2, tint 4 floats
    // at binding 3, hit pulse 1 float at binding 4.
    vertexArray = CreateInstancedQuadVertexArray({1, 4, 1});
    models = CreateModelMatrixBuffer(kSlots);
    layers = CreateInstanceBuffer(2, kSlots, 1);
    tints = CreateInstanceBuffer(3, kSlots, 4);
    hitPulses = CreateInstanceBuffer(4, kSlots, 1);
}

void DYCharacterBatch::AddInstance(EntityID entity) {
    // instanceCount is only read here, not advanced. The same slot number indexes all four
    // buffers, which keeps one entity's values together.
    const std::size_t slot = instanceCount;
    // The check comes before the first write, so an entity past slot 4999 is dropped whole and the
    // command never counts a half-written slot.
    if (slot >= kSlots || !models || !layers || !tints || !hitPulses || !indirect) return;
    WriteModelMatrix(models, slot, entity);
    const DYPolarityComponent* polarity = GetComponent<DYPolarityComponent>(entity);
    const float layer = EntitySpriteLayer(entity);
    // Exact float comparison works because 8 and 10 are whole numbers that a float holds exactly.
    // Layer 8 with Square polarity becomes 10; layer 8 with another polarity, or with none, stays
    // 8.
    const bool squareBullet = layer == kRoundBulletLayer && polarity != nullptr && polarity->polarity == Square;
    layers.As<float>()[slot] = squareBullet ? kSquareBulletLayer : layer;
    const vec4 tint = PolarityColor(polarity ? polarity->polarity : Neutral);
    float* t = tints.As<float>() + slot * 4;
    t[0] = tint.x;
    t[1] = tint.y;
    t[2] = tint.z;
    t[3] = tint.w;
    const DYHitPulseComponent* pulse = GetComponent<DYHitPulseComponent>(entity);
    hitPulses.As<float>()[slot] = pulse ? pulse->pulse : 0.0f;
    // Slots count from zero, so filling slot 2 makes the command draw 3 instances.
    QuadCommand(indirect).instanceCount = static_cast<std::uint32_t>(slot + 1);
}

void DYCharacterBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    // The command keeps its last instance count, so without this test a frame with no entities
    // would draw old slots again.
    if (instanceCount == 0 || !indirect) return;
    UseBatchPrograms(pipeline, *vertexProgram, *fragmentProgram, textures.get());
    // The shader receives the same constants that AddInstance compares and writes, so the two
    // cannot disagree about which layers are bolts.
    fragmentProgram->SetFloat("uRoundBoltLayer", kRoundBulletLayer);
    fragmentProgram->SetFloat("uSquareBoltLayer", kSquareBulletLayer);
    BindCamera(cameraBuffer);
    DrawQuadInstancesIndirect(*vertexArray, quad,
                              {models.buffer.get(), layers.buffer.get(), tints.buffer.get(), hitPulses.buffer.get()},
                              indirect);
}

} // namespace DY
