// Trails: ribbons left behind moving entities. VNTrailComponent keeps the
// history of points, VNTrailSystem adds, narrows, fades and retires them, and
// VNTrailBatch draws every trail of the frame as triangle strips in one call,
// separated by primitive restart.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>

#include "engine/ecs/component.hpp"
#include "engine/ecs/system.hpp"
#include "engine/math/math.hpp"
#include "engine/render/buffer.hpp"
#include "engine/render/rendering_batch.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/trail_points.hpp"

namespace VOREN {

struct VNTrailPoint {
    vec2 position;     // where the entity was
    vec2 edgeA, edgeB; // position +- normal x width
    vec2 drawA, drawB; // the edges as drawn this frame
    float life = 1.0f; // 1 when added, down to 0
    vec4 color;
};
static_assert(sizeof(VNTrailPoint) == 60);

class VNTrailComponent : public VNComponent {
public:
    VNTrailComponent() = default;
    VNTrailComponent(float interval_, float lifeDecay_, float width_, vec4 color_, vec4 colorDecay_)
        : interval(interval_), timer(interval_), lifeDecay(lifeDecay_), width(width_), color(color_),
          colorDecay(colorDecay_) {
        points.reserve(ExpectedPoints(interval_, lifeDecay_));
    }

    VNRing<VNTrailPoint> points; // newest at the front
    float interval = 0.0f;           // seconds between points
    float timer = 0.0f;              // seconds to the next point
    bool emitting = false;
    float lifeDecay = 0.0f;          // life lost per second
    float width = 0.0f;              // half-width of the ribbon
    vec4 color;                      // of new points
    vec4 colorDecay;                 // lost per channel and second

    void Clear() { points.clear(); }

    // How many points a trail holds at most while it emits: a point lives
    // 1 / lifeDecay seconds and one comes at most every interval, and at
    // most one a frame (taken as 1/60 s; a faster display may grow the ring
    // once). Capped for trails whose points hardly fade.
    static std::size_t ExpectedPoints(float interval, float lifeDecay) {
        if (!(lifeDecay > 0.0f)) return 0;
        const float step = interval > 1.0f / 60.0f ? interval : 1.0f / 60.0f;
        const float points = 1.0f / lifeDecay / step + 3.0f;
        return points < 1024.0f ? static_cast<std::size_t>(points) : 1024;
    }
};

VNTrailComponent* AddTrail(EntityID entity, float interval, float lifeDecay, float width, vec4 color,
                           vec4 colorDecay);

// The per-point and per-trail rules, shared by the system and its tests.
void AddTrailPoint(VNTrailComponent& trail, vec2 position, vec2 velocity);
void UpdateTrailPoint(VNTrailPoint& point, float dt, float lifeDecay, vec4 colorDecay);
void UpdateTrail(VNTrailComponent& trail, float dt, vec2 position, vec2 velocity);

class VNTrailSystem : public VNSystem {
public:
    // Every trail in pool order, active or not: at most one point added and
    // one retired per frame.
    void Update(float dt) override;
};

extern VNTrailSystem trailSystem;

class VNTrailBatch final : public VNRenderingBatch {
public:
    static constexpr std::uint32_t kMaxVertices = 20000;
    static constexpr std::uint32_t kMaxIndices = 20000;
    static constexpr std::uint32_t kRestartIndex = 0xFFFFFFFFu;

    struct Vertex {
        vec2 position;
        vec4 color;
    };
    static_assert(sizeof(Vertex) == 24);

    std::unique_ptr<VNShaderProgram> vertexProgram;   // trail_vs
    std::unique_ptr<VNShaderProgram> fragmentProgram; // trail_fs
    VNMappedBuffer<VNVertexBuffer> vertices;          // 20 000 vertices at binding 0
    VNMappedBuffer<VNElementBuffer> indices;          // 20 000 indices
    std::uint32_t vertexCursor = 0;
    std::uint32_t indexCursor = 0;

    VNTrailBatch();

    // Appends the entity's points as one strip (newest first, edges A then B)
    // and a restart index. What would not fit in this frame's buffers is
    // dropped: the newest points are kept, and room for the restart index is
    // always left so strips never join.
    void AddInstance(EntityID entity) override;
    void Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) override;
};

} // namespace VOREN
