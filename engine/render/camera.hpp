// The renderer's camera: an orthographic view whose field of view works as a
// zoom (90 degrees shows 2 world units from bottom to top), with a decaying
// random shake of the eye.
#pragma once

#include <random>

#include "engine/math/math.hpp"

namespace VOREN {

struct VNCamera {
    vec3 basePosition{0.0f, 0.0f, 5.0f}; // where the eye rests
    vec3 eyePosition{0.0f, 0.0f, 5.0f};  // base plus this frame's shake
    vec3 right{1.0f, 0.0f, 0.0f};
    vec3 back{0.0f, 0.0f, 1.0f};
    vec3 up{0.0f, 1.0f, 0.0f};
    float fovDegrees = 90.0f;
    float aspect = 1920.0f / 1080.0f;
    float near = 0.1f;
    float far = 100.0f;
    float shakeMagnitude = 0.0f; // world units
    float shakeDecay = 0.0f;     // world units per second
    std::mt19937 random;
    std::uniform_int_distribution<int> shakeAngle{1, 360};

    VNCamera();
    VNCamera(float fovDegrees, float aspect, float near, float far);

    // Decays the shake and places the eye at a fresh random angle around the
    // base position (also while the magnitude is 0).
    void UpdateShake(float dt);
    // Orthographic, half-height tan(fov / 2), half-width that times aspect.
    mat4 Projection() const;
    // Rows right, up, back; translation puts the eye at the origin.
    mat4 View() const;
    mat4 ViewProjection() const { return Projection() * View(); }
};

} // namespace VOREN
