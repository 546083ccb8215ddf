// The renderer's camera: projection, view and shake.
#include "engine/render/camera.hpp"

#include <cmath>

namespace VOREN {

VNCamera::VNCamera() : random(std::random_device{}()) {}

VNCamera::VNCamera(float fov, float aspect_, float near_, float far_)
    : fovDegrees(fov), aspect(aspect_), near(near_), far(far_), random(std::random_device{}()) {}

void VNCamera::UpdateShake(float dt) {
    shakeMagnitude -= dt * shakeDecay;
    if (shakeMagnitude <= 0.0f) shakeMagnitude = 0.0f;
    // Starting again from the base keeps one frame's offset from adding to the next.
    eyePosition = basePosition;
    const float angle = Radians(static_cast<float>(shakeAngle(random)));
    eyePosition.x += shakeMagnitude * std::cos(angle);
    eyePosition.y += shakeMagnitude * std::sin(angle);
}

mat4 VNCamera::Projection() const {
    const float t = std::tan(fovDegrees * kPi / 180.0f / 2.0f);
    mat4 p;
    p[0] = vec4(1.0f / (t * aspect), 0, 0, 0);
    p[1] = vec4(0, 1.0f / t, 0, 0);
    // Maps view z of -near to -1 and -far to +1; near and far must differ. W stays 1, so distance
    // does not change size.
    p[2] = vec4(0, 0, -2.0f / (far - near), 0);
    p[3] = vec4(0, 0, -(far + near) / (far - near), 1.0f);
    return p;
}

mat4 VNCamera::View() const {
    mat4 v;
    // Column-major: element [c][r]; row 0 is `right`, row 1 `up`, row 2 `back`.
    for (int c = 0; c < 3; ++c) {
        v[c][0] = right[c];
        v[c][1] = up[c];
        v[c][2] = back[c];
        v[c][3] = 0.0f;
    }
    // The negated dot products invert the eye's placement only while the three axes are
    // orthonormal. With the default axes, an eye at z = 5 gives a translation of -5.
    v[3] = vec4(-dot(right, eyePosition), -dot(up, eyePosition), -dot(back, eyePosition), 1.0f);
    return v;
}

} // namespace VOREN
