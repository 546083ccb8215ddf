// Base of every system: something the frame loop runs once per frame.
#pragma once

namespace VOREN {

class VNSystem {
public:
    virtual ~VNSystem() = default;
    virtual void Init() {}
    // dt is the clamped time step of the frame (0 while paused).
    virtual void Update(float dt) = 0;
    virtual void Shutdown() {}
};

} // namespace VOREN
