// The audio system: start-up and shutdown of the mixer, sounds by id, music
// and effects in the 100 channel slots, and entities' audio sources.
#include "engine/audio/audio_system.hpp"

#include <iostream>

#include "engine/audio/audio_source.hpp"
#include "engine/ecs/registry.hpp"

namespace VOREN {

// Turns sound ids into mixer calls. An id is a position in sounds, and soundLoaded runs parallel
// to it, so loading appends and releasing leaves a null behind. Playing takes a slot from channels
// and lets the mixer write the new channel handle there; stopping, muting and scene clean-up find
// a sound again by comparing what each slot currently holds. Init has to run before sounds are
// played, because it creates the groups they play on, and Shutdown empties both tables and the
// slots.
VNAudioSystem audioSystem;

void VNAudioSystem::Report(VNAudioResult result, const char* file) {
    lastResult = result;
    if (result == VNAudioResult::Ok) return;
    std::cerr << "Audio system error: " << VNAudioResultText(result);
    if (file != nullptr) std::cerr << " (" << file << ")";
    std::cerr << "\n";
}

// Registers the component type before the early return, so that happens even when the mixer is
// already open; groups and volumes are then left as they are. Each later step reports its own
// result and start-up carries on after a failure, so lastResult ends up holding the last reported
// step, not the first failure.
void VNAudioSystem::Init() {
    RegisterComponent<VNAudioSourceComponent>();
    if (system.IsInitialised()) {
        Report(VNAudioResult::AlreadyInitialised);
        return;
    }
    // Our own layer has no version to be out of step with; the word is kept
    // for diagnostics only.
    version = system.GetVersion();
    Report(VNAudioResult::Ok);

    VNAudioInitOptions init = options;
    init.channels = kAudioChannelCount;
    Report(system.Init(init));
    if (system.IsInitialised() && system.Output() == VNAudioOutput::Silent)
        std::cerr << "Audio output is unavailable (" << system.SilentReason() << "); the game runs silently.\n";

    Report(system.CreateGroup("SFX", &sfxGroup));
    Report(system.CreateGroup("BGM", &bgmGroup));
    masterGroup = system.MasterGroup();
    Report(masterGroup != nullptr ? VNAudioResult::Ok : VNAudioResult::NotInitialised);
    Report(system.AddGroup(masterGroup, bgmGroup));
    Report(system.AddGroup(masterGroup, sfxGroup));

    // The volume setters store their value as well as applying it, so a volume chosen before Init
    // takes effect here.
    system.SetGroupVolume(bgmGroup, bgmVolume);
    system.SetGroupVolume(sfxGroup, sfxVolume);
    system.SetGroupVolume(masterGroup, masterVolume);
}

void VNAudioSystem::Update(float) { system.Update(); }

void VNAudioSystem::Shutdown() {
    for (VNAudioSound*& sound : sounds) {
        system.ReleaseSound(sound);
        sound = nullptr;
    }
    system.ReleaseGroup(bgmGroup);
    system.ReleaseGroup(sfxGroup);
    bgmGroup = nullptr;
    sfxGroup = nullptr;
    masterGroup = nullptr;
    system.Close();
    // Nothing is left to point at; ids handed out before now play nothing.
    sounds.clear();
    soundLoaded.clear();
    channels = {};
}

// Both an id past the end and the id of a failed or released sound come back as null, which is the
// one case the callers test for.
VNAudioSound* VNAudioSystem::Entry(std::uint64_t id) const { return id < sounds.size() ? sounds[id] : nullptr; }

// The sound is created first and then compared by Name() with the entries already held. On a match
// the new object is released and the old id returned. With entries A, null, B, loading B again
// gives id 2, while a failed load appends a null as id 3. Released entries are null and cannot
// match, so their file gets a new id.
std::uint64_t VNAudioSystem::LoadSound(const char* path, bool loop) {
    VNAudioSound* sound = nullptr;
    Report(system.CreateSound(path, loop ? VNSoundMode::Loop : VNSoundMode::OneShot, &sound),
           path != nullptr ? path : "(no path)");
    if (sound != nullptr) {
        for (std::uint64_t id = 0; id < sounds.size(); ++id) {
            if (sounds[id] != nullptr && sounds[id]->Name() == sound->Name()) {
                system.ReleaseSound(sound);
                soundLoaded.resize(sounds.size(), false);
                soundLoaded[id] = true;
                return id;
            }
        }
    }
    sounds.push_back(sound);
    // Pads the flags to one short of sounds, so the push lands on the new id: with four sounds,
    // three flags and then the fourth.
    soundLoaded.resize(sounds.size() - 1, false);
    soundLoaded.push_back(true);
    return sounds.size() - 1;
}

void VNAudioSystem::BeginSceneSounds() { soundLoaded.assign(sounds.size(), false); }

void VNAudioSystem::ReleaseSoundsNotLoaded() {
    soundLoaded.resize(sounds.size(), false);
    for (std::size_t id = 0; id < sounds.size(); ++id) {
        VNAudioSound* sound = sounds[id];
        // A sound spared because it is still playing keeps its false flag, so a later call can
        // release it once no slot holds it.
        if (sound == nullptr || soundLoaded[id]) continue;
        bool playing = false;
        for (const VNAudioChannel& channel : channels) playing = playing || system.CurrentSound(channel) == sound;
        if (playing) continue;
        system.ReleaseSound(sound);
        // The entry is nulled rather than erased, since erasing would shift the ids of all sounds
        // behind it.
        sounds[id] = nullptr;
    }
}

int VNAudioSystem::FindFreeChannel() {
    for (int slot = 0; slot < kAudioChannelCount; ++slot)
        if (!system.IsPlaying(channels[slot])) return slot;
    return -1;
}

void VNAudioSystem::PlayMusic(std::uint64_t id) {
    VNAudioSound* sound = Entry(id);
    if (sound == nullptr) return;
    const int slot = FindFreeChannel();
    if (slot < 0) return;
    // All slots are checked before starting, because the running copy may sit behind the free slot
    // that was found. When no slot is free the request is dropped without a report.
    for (const VNAudioChannel& channel : channels)
        if (system.CurrentSound(channel) == sound) return; // already running: not restarted
    Report(system.Play(sound, bgmGroup, slot, &channels[slot]), sound->Name().c_str());
}

void VNAudioSystem::PlayEffect(std::uint64_t id) {
    VNAudioSound* sound = Entry(id);
    if (sound == nullptr) return;
    const int slot = FindFreeChannel();
    if (slot < 0) return;
    Report(system.Play(sound, sfxGroup, slot, &channels[slot]), sound->Name().c_str());
}

void VNAudioSystem::StopSound(std::uint64_t id) {
    VNAudioSound* sound = Entry(id);
    if (sound == nullptr) return;
    // No break after a match: overlapping effects can put the same sound in several slots.
    for (const VNAudioChannel& channel : channels)
        if (system.CurrentSound(channel) == sound) system.Stop(channel);
}

void VNAudioSystem::MuteSound(std::uint64_t id) {
    VNAudioSound* sound = Entry(id);
    if (sound == nullptr) return;
    for (const VNAudioChannel& channel : channels)
        if (system.CurrentSound(channel) == sound) system.SetMute(channel, true);
}

void VNAudioSystem::StopAllChannels() {
    for (const VNAudioChannel& channel : channels) system.Stop(channel);
}

void VNAudioSystem::SetPaused(bool paused) { system.SetGroupPaused(masterGroup, paused); }

void VNAudioSystem::SetLowPassGain(float gain) {
    for (const VNAudioChannel& channel : channels) system.SetLowPassGain(channel, gain);
}

void VNAudioSystem::SetMasterVolume(float volume) {
    masterVolume = volume;
    system.SetGroupVolume(masterGroup, volume);
}

void VNAudioSystem::SetBgmVolume(float volume) {
    bgmVolume = volume;
    system.SetGroupVolume(bgmGroup, volume);
}

void VNAudioSystem::SetSfxVolume(float volume) {
    sfxVolume = volume;
    system.SetGroupVolume(sfxGroup, volume);
}

void VNAudioSystem::AddAudioSource(EntityID entity, const std::vector<VNSoundEntry>& entries) {
    VNAudioSourceComponent source;
    source.sounds.reserve(entries.size());
    // Failed loads also yield an id, so position i in source.sounds always belongs to entries[i].
    for (const VNSoundEntry& entry : entries) source.sounds.push_back(LoadSound(entry.path.c_str(), entry.loop));
    AddComponent<VNAudioSourceComponent>(entity, std::move(source));
}

} // namespace VOREN
