// A trail's record and its ageing: VNTrailComponent keeps the history of
// points left behind a moving entity, VNTrailSystem adds, narrows, fades and
// retires them every frame. No GPU here: the trail batch (trail.hpp) draws
// what these hold.
#pragma once

#include <cstddef>

#include "engine/ecs/component.hpp"
#include "engine/ecs/entity.hpp"
#include "engine/ecs/system.hpp"
#include "engine/math/math.hpp"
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
        : interval(interval_),
          timer(interval_),
          lifeDecay(lifeDecay_),
          width(width_),
          color(color_),
          colorDecay(colorDecay_) {
        points.reserve(ExpectedPoints(interval_, lifeDecay_));
    }

    VNRing<VNTrailPoint> points; // newest at the front
    float interval = 0.0f;       // seconds between points
    float timer = 0.0f;          // seconds to the next point
    bool emitting = false;
    float lifeDecay = 0.0f; // life lost per second
    float width = 0.0f;     // half-width of the ribbon
    vec4 color;             // of new points
    vec4 colorDecay;        // lost per channel and second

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

VNTrailComponent* AddTrail(EntityID entity, float interval, float lifeDecay, float width, vec4 color, vec4 colorDecay);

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

} // namespace VOREN
