// Position, rotation and scale of an entity, kept both as values and as
// column-major 3 x 3 matrices, and the system that rebuilds the model matrix
// of every transform that changed this frame.
#pragma once

#include <cmath>

#include "engine/ecs/component.hpp"
#include "engine/ecs/system.hpp"
#include "engine/math/math.hpp"

namespace VOREN {

class VNTransformComponent : public VNComponent {
public:
    mat3 scaleMatrix;
    mat3 rotationMatrix;
    mat3 translationMatrix; // column 2 = (x, y, z); z starts at 1
    mat3 modelMatrix;       // translation x rotation x scale, after the system ran
    vec2 scale{0.0f, 0.0f};
    vec2 position{0.0f, 0.0f};
    float angle = 0.0f; // radians, counter-clockwise
    bool dirty = true;

    // Almost every caller passes z = 0; a few interface entities lift
    // themselves in front with another z, which batches read from the matrix.
    void SetPosition(float x, float y, float z = 0.0f) {
        position = vec2(x, y);
        translationMatrix[2] = vec3(x, y, z);
        dirty = true;
    }
    void SetPosition(vec2 p, float z = 0.0f) { SetPosition(p.x, p.y, z); }

    void SetScale(float sx, float sy) {
        scale = vec2(sx, sy);
        scaleMatrix[0][0] = sx;
        scaleMatrix[1][1] = sy;
        dirty = true;
    }

    void SetRotation(float a) {
        angle = a;
        const float c = std::cos(a), s = std::sin(a);
        rotationMatrix[0][0] = c;
        rotationMatrix[0][1] = s;
        rotationMatrix[1][0] = -s;
        rotationMatrix[1][1] = c;
        dirty = true;
    }

    // Only the stored angle follows the direction; the drawn rotation stays
    // until SetRotation is called.
    void SetAngleFromDirection(vec2 dir) {
        const float len = length(dir);
        if (len != 0.0f) dir = dir / len;
        angle = std::atan2(dir.y, dir.x);
    }

    void RebuildModelMatrix() {
        modelMatrix = (translationMatrix * rotationMatrix) * scaleMatrix;
        dirty = false;
    }
};

class VNTransformSystem : public VNSystem {
public:
    void Init() override;
    // Rebuilds every dirty transform, active or not, in pool order.
    void Update(float dt) override;
};

extern VNTransformSystem transformSystem;

} // namespace VOREN
