// VNAudioSystem: the engine's one way to make sound. Sounds are loaded once by
// name and addressed by small ids for the whole run; music plays on the "BGM"
// group and effects on the "SFX" group, both mixed through the master group,
// in 100 channel slots.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/ecs/entity.hpp"
#include "engine/ecs/system.hpp"

namespace VOREN {

inline constexpr int kAudioChannelCount = 100;

// One sound of an entity's audio source: a file and whether it loops.
struct VNSoundEntry {
    std::string path;
    bool loop = false;
};

class VNAudioSystem : public VNSystem {
public:
    void Init() override;
    // dt is not used: the mixer keeps its own time.
    void Update(float dt) override;
    void Shutdown() override;

    // Loads the file once: a later load of the same file returns the first
    // id (and keeps the first load's loop mode). A load that fails still
    // takes an id, whose entry stays null and plays nothing.
    std::uint64_t LoadSound(const char* path, bool loop);
    // Around a scene's Load and Init: BeginSceneSounds forgets which sounds
    // were loaded; ReleaseSoundsNotLoaded then frees every sound the new
    // scene did not load and no channel still plays (the menu music that
    // runs on from one menu to the next stays). A freed id plays nothing
    // and is never handed out again; loading the file later gives a new id.
    void BeginSceneSounds();
    void ReleaseSoundsNotLoaded();
    // Starts the sound on the music group unless it is playing already.
    void PlayMusic(std::uint64_t id);
    // Starts the sound on the effects group; effects may overlap.
    void PlayEffect(std::uint64_t id);
    // Stops every channel that plays the sound, music or effect.
    void StopSound(std::uint64_t id);
    // Mutes every channel that plays the sound; they keep playing.
    void MuteSound(std::uint64_t id);
    // First slot with nothing playing, or -1 when all are busy.
    int FindFreeChannel();

    // What scenes do to all channels at once.
    void StopAllChannels();
    void SetPaused(bool paused);     // the master group: everything together
    void SetLowPassGain(float gain); // every slot: 0.3 muffles, 1 restores
    // Store the volume and set it on its group at once.
    void SetMasterVolume(float volume);
    void SetBgmVolume(float volume);
    void SetSfxVolume(float volume);

    // Gives the entity an audio source holding the entries' sound ids in the
    // given order. An entity that has one already keeps it unchanged.
    void AddAudioSource(EntityID entity, const std::vector<VNSoundEntry>& entries);

    VNAudioMixer system;
    void* driverData = nullptr; // kept for the record; the mixer needs none
    std::vector<VNAudioSound*> sounds;
    std::vector<bool> soundLoaded; // by id: loaded since BeginSceneSounds
    VNAudioGroup* bgmGroup = nullptr;
    VNAudioGroup* sfxGroup = nullptr;
    VNAudioGroup* masterGroup = nullptr;
    std::array<VNAudioChannel, kAudioChannelCount> channels{};
    VNAudioResult lastResult = VNAudioResult::Ok;
    float bgmVolume = 0.5f;
    float sfxVolume = 0.5f;
    float masterVolume = 0.5f;
    std::uint32_t version = 0;
    // Which output Init opens. The game keeps the default (the sound device,
    // or silence without one); tests choose the loopback output.
    VNAudioInitOptions options;

private:
    // Stores the result; anything but Ok is printed as one line.
    void Report(VNAudioResult result, const char* file = nullptr);
    VNAudioSound* Entry(std::uint64_t id) const;
};

// The one audio system, alive for the whole run.
extern VNAudioSystem audioSystem;

} // namespace VOREN
