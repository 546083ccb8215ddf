// The audio source of an entity: its sounds, in the order gameplay code
// refers to them (sound 0, sound 1, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ecs/component.hpp"

namespace VOREN {

class VNAudioSourceComponent : public VNComponent {
public:
    // Plays sound `slot` of this entity as an effect; a position the entity
    // does not have plays nothing.
    void Play(std::size_t slot) const;

    std::vector<std::uint64_t> sounds;
};

} // namespace VOREN
