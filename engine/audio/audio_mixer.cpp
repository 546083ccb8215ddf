// The audio layer on OpenAL Soft: output selection (device, silent or
// loopback), channel slots, groups, sounds and the per-frame update.
#include "engine/audio/audio_mixer.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/audio/audio_stream.hpp"
#include "engine/audio/sound_file.hpp"

namespace VOREN {

// The state of one channel. Init makes the source and filter and Close deletes them, so both
// outlive the plays that pass through. A null sound marks an empty slot; group, muted and lowPass
// then keep their last values until Play sets them again.
struct VNAudioSlot {
    ALuint source = 0;
    ALuint filter = 0;
    VNAudioSound* sound = nullptr;
    VNAudioGroup* group = nullptr;
    // Raised by each Play into this slot and left alone by Clear. If a play got generation 7 and
    // the next one 8, Find no longer matches the handle that carries 7.
    uint32_t generation = 0;
    bool pendingStart = false; // played while its group was paused
    bool muted = false;
    float lowPass = 1.0f;
    std::unique_ptr<VNAudioStream> stream; // kept for reuse once made
};

namespace {

// Mixing happens in pieces this long so that streams are refilled in between
// even when a long stretch is rendered at once.
constexpr int kRenderChunkFrames = 1024;
constexpr const char* kSilentEnvironment = "DYADRA_SILENT_AUDIO";
// The game sends nothing to effect slots (its one effect, the pause's muffle,
// is each source's direct filter): a context without auxiliary sends keeps
// OpenAL Soft's voices smaller (0.75 MB of its 8 with the default two).
constexpr ALCint kAuxiliarySends = 0;

// Extension entry points, looked up once a context is current. They are the
// same for every device of the one OpenAL library.
LPALGENFILTERS genFilters = nullptr;
LPALDELETEFILTERS deleteFilters = nullptr;
LPALFILTERI filteri = nullptr;
LPALFILTERF filterf = nullptr;
// Both stay null when AL_SOFT_deferred_updates is absent; DeferredUpdates then does nothing and
// property changes take effect one by one.
LPALDEFERUPDATESSOFT deferUpdates = nullptr;
LPALPROCESSUPDATESSOFT processUpdates = nullptr;
LPALCLOOPBACKOPENDEVICESOFT loopbackOpenDevice = nullptr;
LPALCISRENDERFORMATSUPPORTEDSOFT isRenderFormatSupported = nullptr;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

// Needs a current context, since the al* lookups ask that context. Only the four filter functions
// decide the result; deferred updates are an optional extra.
bool LoadEfx() {
    genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        deferUpdates = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        processUpdates = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    return genFilters && deleteFilters && filteri && filterf;
}

// Asks with a null device because no device exists yet at this point: these functions are what
// opens one.
bool LoadLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    loopbackOpenDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    isRenderFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return loopbackOpenDevice && isRenderFormatSupported && renderSamples;
}

// A variable that is unset, empty or exactly "0" leaves the device path alone. Any other text
// forces silence, so "false" does too.
bool SilentForced() {
    const char* value = std::getenv(kSilentEnvironment);
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float UnitRange(float value) {
    // Written as a negated >= because comparisons with NaN are false; a plain value < 0 test would
    // let NaN through to the gain.
    if (!(value >= 0.0f)) return 0.0f; // negative or NaN
    return std::min(value, 1.0f);
}

ALint SourceState(ALuint source) {
    // Preset so that a query that writes nothing reads as a source that is not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Batches property changes on many sources into one mix step.
struct DeferredUpdates {
    DeferredUpdates() {
        if (deferUpdates) deferUpdates();
    }
    ~DeferredUpdates() {
        if (processUpdates) processUpdates();
    }
};

} // namespace

VNAudioMixer::VNAudioMixer() : clock(SteadySeconds) {}

VNAudioMixer::~VNAudioMixer() { Close(); }

int VNAudioMixer::ChannelCount() const { return static_cast<int>(slots.size()); }

// OpenAL calls act on whichever context is current, so the methods here call this before they
// touch sources, buffers or filters. The switch is skipped when the context is current already.
void VNAudioMixer::MakeCurrent() const {
    auto* ctx = static_cast<ALCcontext*>(context);
    if (ctx != nullptr && alcGetCurrentContext() != ctx) alcMakeContextCurrent(ctx);
}

// Opens the output first, then builds one source and filter per slot, then the master group. A
// failure after the output is open goes through Close, which leaves the mixer ready for another
// Init.
VNAudioResult VNAudioMixer::Init(const VNAudioInitOptions& options) {
    if (initialised) return VNAudioResult::AlreadyInitialised;
    if (options.channels < 1 || options.channels > kMaxChannels) return VNAudioResult::InvalidArgument;
    if (options.output == VNAudioOutput::Loopback && (options.loopbackRate < 8000 || options.loopbackRate > 192000))
        return VNAudioResult::InvalidArgument;

    // A failed OpenOutput has already closed what it opened, so there is nothing to undo here.
    const VNAudioResult opened = OpenOutput(options);
    if (opened != VNAudioResult::Ok) return opened;
    initialised = true; // from here on Close() undoes whatever was made
    MakeCurrent();
    // Must follow MakeCurrent, as LoadEfx looks its functions up through the current context.
    // OpenOutput checks for EFX on a sound device only, so for a loopback device this is the first
    // check.
    if (!alcIsExtensionPresent(static_cast<ALCdevice*>(device), "ALC_EXT_EFX") || !LoadEfx()) {
        Close();
        return VNAudioResult::ExtensionMissing;
    }
    alDistanceModel(AL_NONE);

    // Sized once here and not resized until Close, so slot indices in handles stay meaningful for
    // the whole run.
    slots.resize(static_cast<size_t>(options.channels));
    for (VNAudioSlot& slot : slots) {
        // Discards any earlier error, so the check below speaks only for this source.
        alGetError();
        alGenSources(1, &slot.source);
        if (alGetError() != AL_NO_ERROR) {
            // Close skips a source of 0 and deletes the ones made for earlier slots. With 100
            // channels asked for and 64 sources available, the 65th fails and the first 64 are
            // freed.
            slot.source = 0;
            Close();
            return VNAudioResult::OutOfSources;
        }
        genFilters(1, &slot.filter);
        filteri(slot.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        if (alGetError() != AL_NO_ERROR) {
            Close();
            return VNAudioResult::ExtensionMissing;
        }
        // Relative to the listener, at its position and without rolloff: moving the listener would
        // not change how a channel sounds.
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(slot.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(slot.source, AL_ROLLOFF_FACTOR, 0.0f);
    }

    auto group = std::make_unique<VNAudioGroup>();
    group->name = "master";
    master = group.get();
    groups.push_back(std::move(group));

    // Silent time counts from here, so the first Update does not render the time that passed
    // before Init.
    lastPump = clock();
    pendingFrames = 0.0;
    return VNAudioResult::Ok;
}

// Settles which output is really used, which may differ from the one asked for: Device falls back
// to Silent when forced by the environment, when no device opens, or when the device lacks a
// context or EFX. Loopback never falls back. silentReason records the cause.
VNAudioResult VNAudioMixer::OpenOutput(const VNAudioInitOptions& options) {
    output = options.output;
    silentReason.clear();
    if (output == VNAudioOutput::Device && SilentForced()) {
        output = VNAudioOutput::Silent;
        silentReason = std::string(kSilentEnvironment) + " is set";
    } else if (output == VNAudioOutput::Silent) {
        silentReason = "silent output was requested";
    }

    if (output == VNAudioOutput::Device) {
        ALCdevice* dev = alcOpenDevice(nullptr);
        if (dev == nullptr) {
            silentReason = "no sound device could be opened";
        } else {
            const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, kAuxiliarySends, 0};
            ALCcontext* ctx = alcCreateContext(dev, attributes);
            if (ctx != nullptr && alcIsExtensionPresent(dev, "ALC_EXT_EFX")) {
                device = dev;
                context = ctx;
                return VNAudioResult::Ok;
            }
            // The context goes before its device, because alcCloseDevice refuses a device that
            // still has contexts.
            if (ctx != nullptr) alcDestroyContext(ctx);
            alcCloseDevice(dev);
            silentReason = "the sound device offers no usable context";
        }
        output = VNAudioOutput::Silent;
    }
    if (output == VNAudioOutput::Silent) return OpenLoopback(kSilentRate, true);
    return OpenLoopback(options.loopbackRate, false);
}

// Opens a device that mixes only when renderSamples is called. The silent form is mono 16-bit, the
// other stereo float, and RenderChunks must be given the matching frame size: 2 bytes or 8. device
// and context are stored only once both exist, so a failure leaves the members untouched.
VNAudioResult VNAudioMixer::OpenLoopback(int rate, bool silent) {
    if (!LoadLoopback()) return VNAudioResult::ExtensionMissing;
    ALCdevice* dev = loopbackOpenDevice(nullptr);
    if (dev == nullptr) return VNAudioResult::DeviceFailed;
    // Nobody hears the silent device: mono 16-bit is the cheapest to mix.
    const ALCint channels = silent ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
    const ALCint type = silent ? ALC_SHORT_SOFT : ALC_FLOAT_SOFT;
    if (!isRenderFormatSupported(dev, rate, channels, type)) {
        alcCloseDevice(dev);
        return VNAudioResult::ExtensionMissing;
    }
    const ALCint attributes[] = {
        ALC_FREQUENCY,   rate, ALC_FORMAT_CHANNELS_SOFT, channels, ALC_FORMAT_TYPE_SOFT, type, ALC_MAX_AUXILIARY_SENDS,
        kAuxiliarySends, 0};
    ALCcontext* ctx = alcCreateContext(dev, attributes);
    if (ctx == nullptr) {
        alcCloseDevice(dev);
        return VNAudioResult::ContextFailed;
    }
    device = dev;
    context = ctx;
    return VNAudioResult::Ok;
}

// Undoes Init in dependency order: sources are stopped and emptied, then deleted, then the buffers
// they used, then context and device. Deleting a buffer while a source still holds it would fail.
// A second call returns at once.
void VNAudioMixer::Close() {
    if (!initialised) return;
    MakeCurrent();
    for (VNAudioSlot& slot : slots) {
        Clear(slot);
        if (slot.source != 0) alDeleteSources(1, &slot.source);
        if (slot.filter != 0 && deleteFilters) deleteFilters(1, &slot.filter);
    }
    for (auto& sound : soundList)
        if (sound->buffer != 0) alDeleteBuffers(1, &sound->buffer);
    slots.clear();
    soundList.clear();
    groups.clear();
    master = nullptr;

    auto* ctx = static_cast<ALCcontext*>(context);
    // A context should not be current while it is destroyed. Another mixer's context, if that is
    // the current one, is left in place.
    if (alcGetCurrentContext() == ctx) alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx);
    alcCloseDevice(static_cast<ALCdevice*>(device));
    context = nullptr;
    device = nullptr;
    initialised = false;
}

// ---- groups ---------------------------------------------------------------

bool VNAudioMixer::Owns(const VNAudioGroup* group) const {
    if (group == nullptr) return false;
    return std::any_of(groups.begin(), groups.end(), [group](const auto& g) { return g.get() == group; });
}

// Compares addresses without reading through the pointer, so a sound that was already released can
// be passed in and turned down.
bool VNAudioMixer::Owns(const VNAudioSound* sound) const {
    if (sound == nullptr) return false;
    return std::any_of(soundList.begin(), soundList.end(), [sound](const auto& s) { return s.get() == sound; });
}

VNAudioResult VNAudioMixer::CreateGroup(const char* name, VNAudioGroup** out) {
    // Cleared before any check, so the caller finds null after every failure.
    if (out != nullptr) *out = nullptr;
    if (!initialised) return VNAudioResult::NotInitialised;
    if (name == nullptr || out == nullptr) return VNAudioResult::InvalidArgument;
    auto group = std::make_unique<VNAudioGroup>();
    group->name = name;
    group->parent = master;
    *out = group.get();
    groups.push_back(std::move(group));
    return VNAudioResult::Ok;
}

// Moves child, with everything below it, under parent. The master group cannot be moved, since it
// is the root that ends every chain.
VNAudioResult VNAudioMixer::AddGroup(VNAudioGroup* parent, VNAudioGroup* child) {
    if (!initialised) return VNAudioResult::NotInitialised;
    if (!Owns(parent) || !Owns(child) || child == master) return VNAudioResult::InvalidGroup;
    // Walks up from the new parent looking for child. With B below A, AddGroup(B, A) goes from B
    // to A and is refused; otherwise ChainVolume and HeldByPause would circle forever.
    for (const VNAudioGroup* g = parent; g != nullptr; g = g->parent)
        if (g == child) return VNAudioResult::GroupCycle;
    child->parent = parent;
    ApplyGroupState();
    return VNAudioResult::Ok;
}

void VNAudioMixer::ReleaseGroup(VNAudioGroup* group) {
    if (!initialised || group == master || !Owns(group)) return;
    // Empty slots are moved too, so no slot keeps a pointer to the group erased below.
    for (VNAudioSlot& slot : slots)
        if (slot.group == group) slot.group = master;
    for (auto& g : groups)
        if (g->parent == group) g->parent = master;
    std::erase_if(groups, [group](const auto& g) { return g.get() == group; });
    // The moved channels now follow the master chain: those held only by the released group's
    // pause start again, and gains are recomputed.
    ApplyGroupState();
}

void VNAudioMixer::SetGroupVolume(VNAudioGroup* group, float volume) {
    if (!initialised || !Owns(group)) return;
    group->volume = UnitRange(volume);
    ApplyGroupState();
}

void VNAudioMixer::SetGroupPaused(VNAudioGroup* group, bool paused) {
    if (!initialised || !Owns(group)) return;
    group->paused = paused;
    ApplyGroupState();
}

// Multiplies from the group up to the root: a group at 0.5 below one at 0.8, with the master at 1,
// gives 0.4.
float VNAudioMixer::ChainVolume(const VNAudioGroup* group) const {
    float volume = 1.0f;
    for (const VNAudioGroup* g = group; g != nullptr; g = g->parent) volume *= g->volume;
    return volume;
}

// One paused group anywhere up the chain is enough, so resuming a child has no effect while its
// parent is still paused.
bool VNAudioMixer::HeldByPause(const VNAudioGroup* group) const {
    for (const VNAudioGroup* g = group; g != nullptr; g = g->parent)
        if (g->paused) return true;
    return false;
}

void VNAudioMixer::ApplyGain(VNAudioSlot& slot) {
    alSourcef(slot.source, AL_GAIN, slot.muted ? 0.0f : ChainVolume(slot.group));
}

// Brings each occupied slot in line with the group tree after a change to it. Nothing else here
// pauses sources, so AL_PAUSED means held by a group. A source that has stopped is not restarted
// here: a finished sound stays finished, and a stream that ran dry is left to ServiceStreams.
void VNAudioMixer::ApplyGroupState() {
    MakeCurrent();
    std::vector<ALuint> toPause;
    std::vector<ALuint> toPlay;
    {
        // Lives only for this block, so the new gains are applied before the pause and play calls
        // below.
        DeferredUpdates batch;
        for (VNAudioSlot& slot : slots) {
            if (slot.sound == nullptr) continue;
            ApplyGain(slot);
            const bool held = HeldByPause(slot.group);
            const ALint state = SourceState(slot.source);
            if (held && state == AL_PLAYING) {
                toPause.push_back(slot.source);
            } else if (!held && (state == AL_PAUSED || slot.pendingStart)) {
                toPlay.push_back(slot.source);
                slot.pendingStart = false;
            }
        }
    }
    // All at once, so everything below a group stops and starts together.
    if (!toPause.empty()) alSourcePausev(static_cast<ALsizei>(toPause.size()), toPause.data());
    if (!toPlay.empty()) alSourcePlayv(static_cast<ALsizei>(toPlay.size()), toPlay.data());
}

// ---- sounds ---------------------------------------------------------------

VNAudioResult VNAudioMixer::CreateSound(const char* path, VNSoundMode mode, VNAudioSound** out) {
    if (out != nullptr) *out = nullptr;
    if (!initialised) return VNAudioResult::NotInitialised;
    if (path == nullptr || out == nullptr) return VNAudioResult::InvalidArgument;
    MakeCurrent();

    VNSoundFile file;
    const VNAudioResult opened = file.Open(path);
    if (opened != VNAudioResult::Ok) return opened;
    const VNSoundFileInfo info = file.Info();

    auto sound = std::make_unique<VNAudioSound>();
    sound->name = std::filesystem::path(path).lexically_normal().generic_string();
    sound->path = path;
    sound->mode = mode;
    sound->channels = info.channels;
    sound->sampleRate = info.sampleRate;
    const int64_t frameBytes = static_cast<int64_t>(info.channels) * static_cast<int64_t>(sizeof(int16_t));
    // 2 MiB is 2097152 bytes: 524288 frames of stereo at 4 bytes each, or 1048576 of mono. A sound
    // of exactly that length is still decoded whole.
    const int64_t maxFrames = static_cast<int64_t>(kStreamThresholdBytes) / frameBytes;

    if (info.frames > maxFrames) {
        // Decoded it would be too big: keep only the path and make sure the
        // file really decodes, so a broken file fails here and not mid-play.
        std::vector<int16_t> probe(static_cast<size_t>(kRenderChunkFrames * info.channels));
        if (file.Read(probe.data(), kRenderChunkFrames) == 0)
            return file.Failed() ? VNAudioResult::DecodeFailed : VNAudioResult::FileEmpty;
        sound->streamed = true;
        sound->frames = info.frames;
    } else {
        std::vector<int16_t> samples;
        int64_t frames = 0;
        const VNAudioResult read = VNReadWholeSound(file, maxFrames, samples, frames);
        if (read != VNAudioResult::Ok) return read;
        // Clears older errors so that the two checks below report only on this buffer.
        alGetError();
        alGenBuffers(1, &sound->buffer);
        if (alGetError() != AL_NO_ERROR) return VNAudioResult::BufferFailed;
        const ALenum format = info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        const size_t bytes = samples.size() * sizeof(int16_t);
        alBufferData(sound->buffer, format, samples.data(), static_cast<ALsizei>(bytes), info.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            // The sound is not in soundList yet, so Close would never find this buffer.
            alDeleteBuffers(1, &sound->buffer);
            return VNAudioResult::BufferFailed;
        }
        sound->frames = frames;
        sound->bytes = bytes;
    }
    *out = sound.get();
    soundList.push_back(std::move(sound));
    return VNAudioResult::Ok;
}

// Slots are cleared first because OpenAL will not delete a buffer that is attached to a source,
// and because they point at the sound that is erased last.
void VNAudioMixer::ReleaseSound(VNAudioSound* sound) {
    if (!initialised || !Owns(sound)) return;
    MakeCurrent();
    for (VNAudioSlot& slot : slots)
        if (slot.sound == sound) Clear(slot);
    if (sound->buffer != 0) alDeleteBuffers(1, &sound->buffer);
    std::erase_if(soundList, [sound](const auto& s) { return s.get() == sound; });
}

size_t VNAudioMixer::SoundMemoryBytes() const {
    size_t total = 0;
    for (const auto& sound : soundList) total += sound->bytes;
    // Streams stay with their slot for reuse, so an empty slot can still count here.
    for (const VNAudioSlot& slot : slots)
        if (slot.stream) total += slot.stream->MemoryBytes();
    return total;
}

// ---- channels -------------------------------------------------------------

VNAudioSlot* VNAudioMixer::Find(VNAudioChannel channel) {
    // Also turns down a default handle, whose slot is -1. A match says only that no newer play
    // took the slot; whether the sound has ended is for Refresh to tell.
    if (!initialised || channel.slot < 0 || channel.slot >= static_cast<int32_t>(slots.size())) return nullptr;
    VNAudioSlot& slot = slots[static_cast<size_t>(channel.slot)];
    return slot.generation == channel.generation ? &slot : nullptr;
}

void VNAudioMixer::Clear(VNAudioSlot& slot) {
    if (slot.sound == nullptr) return;
    // Stopped before the buffer is taken away, as OpenAL rejects a buffer change on a playing or
    // paused source.
    alSourceStop(slot.source);
    if (slot.stream) slot.stream->Release();
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.sound = nullptr;
    slot.pendingStart = false;
}

// Whether the slot still plays; a slot whose sound has ended is emptied.
bool VNAudioMixer::Refresh(VNAudioSlot& slot) {
    if (slot.sound == nullptr) return false;
    // Checked before the source state: OpenAL has not started this source yet, so it would look
    // ended and the waiting play would be lost.
    if (slot.pendingStart) return true;
    const ALint state = SourceState(slot.source);
    if (state == AL_PLAYING || state == AL_PAUSED) return true;
    // A stream that ran dry during a long frame is restarted by Update.
    if (slot.sound->streamed && slot.stream && !slot.stream->Exhausted()) return true;
    Clear(slot);
    return false;
}

// Empties the slot, resets it, attaches the sound and starts it, or leaves it pending under a
// paused group. Bad arguments are turned down before the slot is touched, so they do not interrupt
// what it plays.
VNAudioResult VNAudioMixer::Play(VNAudioSound* sound, VNAudioGroup* group, int slotIndex, VNAudioChannel* out) {
    if (out != nullptr) *out = {};
    if (!initialised) return VNAudioResult::NotInitialised;
    if (!Owns(sound)) return VNAudioResult::InvalidArgument;
    if (group == nullptr) group = master;
    if (!Owns(group)) return VNAudioResult::InvalidGroup;
    if (slotIndex < 0 || slotIndex >= static_cast<int>(slots.size())) return VNAudioResult::InvalidChannel;
    MakeCurrent();

    VNAudioSlot& slot = slots[static_cast<size_t>(slotIndex)];
    Clear(slot);
    // Raised before the stream can fail, so handles to the replaced play go stale either way.
    ++slot.generation;
    // A new play starts unfiltered and audible, whatever the slot's last
    // channel was set to.
    slot.muted = false;
    slot.lowPass = 1.0f;
    slot.group = group;
    alSourcei(slot.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    // Stereo goes straight to the left and right outputs; mono keeps the normal mixing path.
    alSourcei(slot.source, AL_DIRECT_CHANNELS_SOFT, sound->channels == 2 ? AL_TRUE : AL_FALSE);
    if (sound->streamed) {
        // Looping is passed to Start instead: on a source with queued buffers AL_LOOPING would
        // repeat the queue, not the whole file.
        alSourcei(slot.source, AL_LOOPING, AL_FALSE);
        if (!slot.stream) slot.stream = std::make_unique<VNAudioStream>();
        const VNAudioResult started = slot.stream->Start(sound->path, sound->mode == VNSoundMode::Loop, slot.source);
        if (started != VNAudioResult::Ok) return started;
    } else {
        alSourcei(slot.source, AL_LOOPING, sound->mode == VNSoundMode::Loop ? AL_TRUE : AL_FALSE);
        alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(sound->buffer));
    }
    // Set only after a stream has started, so a failed start leaves the slot empty and out naming
    // nothing.
    slot.sound = sound;
    ApplyGain(slot);
    if (HeldByPause(group)) slot.pendingStart = true;
    else alSourcePlay(slot.source);
    if (out != nullptr) *out = {slotIndex, slot.generation};
    return VNAudioResult::Ok;
}

bool VNAudioMixer::IsPlaying(VNAudioChannel channel) {
    VNAudioSlot* slot = Find(channel);
    if (slot == nullptr) return false;
    MakeCurrent();
    return Refresh(*slot);
}

VNAudioSound* VNAudioMixer::CurrentSound(VNAudioChannel channel) {
    VNAudioSlot* slot = Find(channel);
    if (slot == nullptr) return nullptr;
    MakeCurrent();
    return Refresh(*slot) ? slot->sound : nullptr;
}

void VNAudioMixer::Stop(VNAudioChannel channel) {
    VNAudioSlot* slot = Find(channel);
    if (slot == nullptr) return;
    MakeCurrent();
    Clear(*slot);
}

void VNAudioMixer::SetLowPassGain(VNAudioChannel channel, float gain) {
    VNAudioSlot* slot = Find(channel);
    if (slot == nullptr) return;
    MakeCurrent();
    if (!Refresh(*slot)) return;
    slot->lowPass = UnitRange(gain);
    // At full gain the filter is detached. NaN and negative values arrive as 0, the strongest cut.
    if (slot->lowPass >= 1.0f) {
        alSourcei(slot->source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return;
    }
    // The overall gain stays at 1, so only the high frequencies get quieter.
    filterf(slot->filter, AL_LOWPASS_GAIN, 1.0f);
    filterf(slot->filter, AL_LOWPASS_GAINHF, slot->lowPass);
    // The source copies the filter's settings when it is attached, so a
    // changed filter has to be attached again.
    alSourcei(slot->source, AL_DIRECT_FILTER, static_cast<ALint>(slot->filter));
}

void VNAudioMixer::SetMute(VNAudioChannel channel, bool mute) {
    VNAudioSlot* slot = Find(channel);
    if (slot == nullptr) return;
    MakeCurrent();
    if (!Refresh(*slot)) return;
    // Muting only sets the gain to 0. The sound runs on and can end while muted, and unmuting
    // brings back the group chain's volume.
    slot->muted = mute;
    ApplyGain(*slot);
}

// ---- mixing ---------------------------------------------------------------

void VNAudioMixer::ServiceStreams() {
    for (VNAudioSlot& slot : slots) {
        if (slot.sound == nullptr || !slot.sound->streamed || !slot.stream) continue;
        slot.stream->Service();
        // A pending slot is waiting for its group, not starved, and must not be started here.
        if (slot.pendingStart || SourceState(slot.source) != AL_STOPPED) continue;
        if (slot.stream->Exhausted()) {
            Clear(slot); // a one-shot stream that has played to its end
        } else if (!HeldByPause(slot.group)) {
            alSourcePlay(slot.source); // ran dry during a stall: carry on
        }
    }
}

// Renders in pieces with the streams serviced before each: 2500 frames become 1024, 1024 and 452.
// Without advanceOut every piece overwrites the same buffer, which then needs room for one chunk
// only.
void VNAudioMixer::RenderChunks(void* out, int frames, int bytesPerFrame, bool advanceOut) {
    auto* dev = static_cast<ALCdevice*>(device);
    auto* cursor = static_cast<unsigned char*>(out);
    while (frames > 0) {
        const int n = std::min(frames, kRenderChunkFrames);
        ServiceStreams();
        renderSamples(dev, cursor, n);
        if (advanceOut) cursor += static_cast<size_t>(n) * static_cast<size_t>(bytesPerFrame);
        frames -= n;
    }
    // Tops up the streams after the last piece and notices those that ended in it. With 0 frames
    // it is the only service call.
    ServiceStreams();
}

// Turns elapsed time into frames at kSilentRate and carries the fraction over. A gap of 0.0301 s
// is 240.8 frames: 240 are rendered and 0.8 is kept, so the next equal gap gives 241.6 and renders
// 241. Dropping the fractions would make sounds last too long.
void VNAudioMixer::PumpSilent() {
    const double now = clock();
    double elapsed = now - lastPump;
    lastPump = now;
    // A clock that stood still, ran backwards or gave NaN renders nothing, but the streams are
    // still serviced.
    if (!(elapsed > 0.0)) {
        ServiceStreams();
        return;
    }
    // Caps one update at 5 s, or 40000 frames, so a long gap cannot stall the frame with mixing.
    elapsed = std::min(elapsed, kMaxCatchUpSeconds);
    pendingFrames += elapsed * kSilentRate;
    const double whole = std::floor(pendingFrames);
    pendingFrames -= whole;
    silentScratch.resize(kRenderChunkFrames);
    RenderChunks(silentScratch.data(), static_cast<int>(whole), sizeof(int16_t), false);
}

void VNAudioMixer::Update() {
    if (!initialised) return;
    MakeCurrent();
    if (output == VNAudioOutput::Silent) PumpSilent();
    else ServiceStreams();
}

VNAudioResult VNAudioMixer::Render(float* out, int frames) {
    if (!initialised) return VNAudioResult::NotInitialised;
    if (output != VNAudioOutput::Loopback) return VNAudioResult::NotLoopback;
    if (out == nullptr || frames < 0) return VNAudioResult::InvalidArgument;
    MakeCurrent();
    // Stereo floats take 8 bytes a frame, so out must hold 2 * frames floats.
    RenderChunks(out, frames, 2 * static_cast<int>(sizeof(float)), true);
    return VNAudioResult::Ok;
}

void VNAudioMixer::SetClock(std::function<double()> newClock) {
    // An empty function brings back the steady clock.
    clock = newClock ? std::move(newClock) : std::function<double()>(SteadySeconds);
    // Clocks may have different origins, so timing restarts from the new one; the difference
    // between the two would otherwise count as elapsed time.
    lastPump = clock();
    pendingFrames = 0.0;
}

} // namespace VOREN
