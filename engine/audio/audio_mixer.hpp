// The audio layer: sounds, channel groups and a fixed set of channel slots
// mixed by OpenAL Soft. It is the only code that talks to OpenAL.
//
// Design in short:
// - One OpenAL source per channel slot, made at Init and kept for the run.
//   Playing into a slot replaces whatever was there; a VNAudioChannel handle
//   names the slot and the play it came from, so a stale handle is harmless.
// - Groups form a tree under the master group. A source's gain is the product
//   of the volumes up its group chain (0 while the channel is muted); pausing
//   a group pauses every channel below it.
// - Low-pass: one EFX low-pass filter per slot (AL_LOWPASS_GAINHF), attached
//   as the source's direct filter while its gain is below 1.
// - Everything is 2-D: no distance model, sources relative at the listener,
//   stereo sounds go straight to the left and right outputs.
// - Short sounds are decoded whole into 16-bit buffers. Sounds that would
//   decode to more than kStreamThresholdBytes are streamed from their file
//   while they play (see VNAudioStream), so long music costs a small queue.
// - Without a sound device the layer renders a silent loopback device itself
//   in Update, paced by a clock, so sounds start, play for their length and
//   end exactly as they would with a device. Setting the environment variable
//   DYADRA_SILENT_AUDIO (to anything but "0") forces that path.
// - The Loopback output renders nothing by itself: Render() hands the mix to
//   the caller (how the tests listen to what the game would play).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_result.hpp"

namespace VOREN {

enum class VNAudioOutput {
    Device,   // the system's default sound device; silent loopback if there is none
    Silent,   // no device: a loopback device rendered and discarded in Update
    Loopback, // no device: the caller renders the mix with Render()
};

enum class VNSoundMode { OneShot, Loop };

struct VNAudioInitOptions {
    int channels = 100;
    VNAudioOutput output = VNAudioOutput::Device;
    int loopbackRate = 44100; // Loopback output: stereo float frames per second
};

// A loaded sound. Owned by the mixer; a pointer stays valid until
// ReleaseSound or Close.
class VNAudioSound {
public:
    // The file path in normal form; two loads of one file give equal names.
    const std::string& Name() const { return name; }
    VNSoundMode Mode() const { return mode; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    double LengthSeconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
    bool IsStreamed() const { return streamed; }
    // Decoded samples held in memory (0 for a streamed sound).
    size_t MemoryBytes() const { return bytes; }

private:
    friend class VNAudioMixer;
    std::string name;
    std::string path;
    VNSoundMode mode = VNSoundMode::OneShot;
    int channels = 0;
    int sampleRate = 0;
    int64_t frames = 0;
    unsigned int buffer = 0;
    bool streamed = false;
    size_t bytes = 0;
};

class VNAudioGroup {
public:
    const std::string& Name() const { return name; }
    float Volume() const { return volume; }
    bool Paused() const { return paused; }
    VNAudioGroup* Parent() const { return parent; }

private:
    friend class VNAudioMixer;
    std::string name;
    float volume = 1.0f;
    bool paused = false;
    VNAudioGroup* parent = nullptr;
};

// Names one play in one slot. Default-constructed: names nothing.
struct VNAudioChannel {
    int32_t slot = -1;
    uint32_t generation = 0;
};

struct VNAudioSlot;

class VNAudioMixer {
public:
    // Sounds that decode to more than this are streamed (about 12 s of
    // 44.1 kHz stereo).
    static constexpr size_t kStreamThresholdBytes = 2u << 20;
    static constexpr int kMaxChannels = 256;
    // The layer's own interface version, reported by GetVersion.
    static constexpr uint32_t kVersion = 0x00010000;
    // Rate of the silent device: nobody listens, so the cheapest rate will do.
    static constexpr int kSilentRate = 8000;
    // A longer gap between two updates (a suspended machine) is not caught up.
    static constexpr double kMaxCatchUpSeconds = 5.0;

    VNAudioMixer();
    ~VNAudioMixer();
    VNAudioMixer(const VNAudioMixer&) = delete;
    VNAudioMixer& operator=(const VNAudioMixer&) = delete;

    uint32_t GetVersion() const { return kVersion; }

    VNAudioResult Init(const VNAudioInitOptions& options);
    // Stops everything and frees every sound, group and OpenAL object. The
    // mixer can be initialised again afterwards.
    void Close();
    bool IsInitialised() const { return initialised; }
    VNAudioOutput Output() const { return output; }
    // Why the mixer runs on the silent device (empty when it does not).
    const std::string& SilentReason() const { return silentReason; }
    int ChannelCount() const;

    // Groups. A new group hangs below the master group.
    VNAudioGroup* MasterGroup() { return master; }
    VNAudioResult CreateGroup(const char* name, VNAudioGroup** out);
    VNAudioResult AddGroup(VNAudioGroup* parent, VNAudioGroup* child);
    // Its channels and child groups move to the master group.
    void ReleaseGroup(VNAudioGroup* group);
    void SetGroupVolume(VNAudioGroup* group, float volume);
    void SetGroupPaused(VNAudioGroup* group, bool paused);

    // Sounds.
    VNAudioResult CreateSound(const char* path, VNSoundMode mode, VNAudioSound** out);
    // Stops the channels playing it first.
    void ReleaseSound(VNAudioSound* sound);
    size_t SoundMemoryBytes() const;

    // Channels. Play replaces whatever the slot held; out may be null.
    VNAudioResult Play(VNAudioSound* sound, VNAudioGroup* group, int slot, VNAudioChannel* out);
    // True while the channel plays or is held by a paused group.
    bool IsPlaying(VNAudioChannel channel);
    // The sound the channel plays; null once it has ended.
    VNAudioSound* CurrentSound(VNAudioChannel channel);
    void Stop(VNAudioChannel channel);
    // 1 passes everything, lower values cut high frequencies (0..1).
    void SetLowPassGain(VNAudioChannel channel, float gain);
    void SetMute(VNAudioChannel channel, bool mute);

    // Once a frame: refills streams and, on the silent device, mixes the time
    // that has passed since the last update.
    void Update();
    // Loopback output only: mixes `frames` frames of interleaved stereo floats.
    VNAudioResult Render(float* out, int frames);
    // Seconds from any fixed origin; paces the silent device. Tests drive it.
    void SetClock(std::function<double()> clock);

private:
    VNAudioResult OpenOutput(const VNAudioInitOptions& options);
    VNAudioResult OpenLoopback(int rate, bool silent);
    void MakeCurrent() const;
    VNAudioSlot* Find(VNAudioChannel channel);
    bool Refresh(VNAudioSlot& slot);
    void Clear(VNAudioSlot& slot);
    void ApplyGain(VNAudioSlot& slot);
    void ApplyGroupState();
    bool Owns(const VNAudioGroup* group) const;
    bool Owns(const VNAudioSound* sound) const;
    bool HeldByPause(const VNAudioGroup* group) const;
    float ChainVolume(const VNAudioGroup* group) const;
    void ServiceStreams();
    void RenderChunks(void* out, int frames, int bytesPerFrame, bool advanceOut);
    void PumpSilent();

    bool initialised = false;
    VNAudioOutput output = VNAudioOutput::Device;
    std::string silentReason;
    void* device = nullptr;
    void* context = nullptr;
    std::vector<VNAudioSlot> slots;
    std::vector<std::unique_ptr<VNAudioGroup>> groups;
    std::vector<std::unique_ptr<VNAudioSound>> soundList;
    VNAudioGroup* master = nullptr;
    std::function<double()> clock;
    double lastPump = 0.0;
    double pendingFrames = 0.0;
    std::vector<int16_t> silentScratch;
};

} // namespace VOREN
