// Playing an entity's sounds through the audio system.
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"

namespace VOREN {

void VNAudioSourceComponent::Play(std::size_t slot) const {
    if (slot < sounds.size()) audioSystem.PlayEffect(sounds[slot]);
}

} // namespace VOREN
