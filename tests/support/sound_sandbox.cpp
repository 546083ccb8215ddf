// The sound sandbox: mirrored resources plus tones for the effects.
#include "support/sound_sandbox.hpp"

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/ecs/registry.hpp"

namespace fs = std::filesystem;

namespace DYTest {

namespace {

// Every effect the player, the enemies and the power-ups play.
const char* const kEffects[] = {
    "SCI-FI-EXPLOSION_GEN-HDF-20660.wav", "Health warning.wav",
    "SCI-FI-WHOOSH_GEN-HDF-20841.wav",    "SCI-FI-POWER-UP_GEN-HDF-20770.wav",
    "SciFiBeep CTE02_34.2.wav",           "SCI-FI-EXPLOSION_GEN-HDF-20663.wav",
    "PINBALL-MACHINE_GEN-HDF-19173.wav",  "SCI-FI-EXPLOSION_GEN-HDF-20664.wav",
};

// Writes half a second of a 440 Hz sine as mono 16-bit WAV: 22050 samples hold 220 whole periods.
// If the file cannot be opened it returns silently, and that effect is simply absent.
void WriteTone(const fs::path& path) {
    constexpr int kRate = 44100;
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = kRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return;
    std::vector<float> samples(kRate / 2); // half a second
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            0.3f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / kRate));
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
}

} // namespace

DYSoundSandbox::DYSoundSandbox() : previous(fs::current_path()) {
    // The process id keeps test programs running at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("dyadra_sound_sandbox_" + std::to_string(getpid()));
    // Clears what an earlier process with the same id left; create_symlink below would throw on a
    // name that exists.
    fs::remove_all(folder);
    fs::create_directories(folder / "resources" / "Audio" / "SFX");
    const fs::path real = previous / "resources";
    if (fs::exists(real)) {
        // Audio is skipped because the sandbox has its own folder of that name. A link there would
        // send the tones into the real resources.
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "Audio")
                fs::create_symlink(entry.path(), folder / "resources" / entry.path().filename());
    }
    for (const char* name : kEffects) WriteTone(folder / "resources" / "Audio" / "SFX" / name);
    // Comes last: if a step above throws, the destructor does not run, and the working directory
    // is still the old one.
    fs::current_path(folder);
}

DYSoundSandbox::~DYSoundSandbox() {
    std::error_code ec;
    // Uses the error_code overloads so that the destructor does not throw. The old directory is
    // restored before the sandbox is deleted, and remove_all deletes the links, not what they
    // point to.
    fs::current_path(previous, ec);
    fs::remove_all(folder, ec);
}

int ChannelsPlaying(VOREN::EntityID entity, std::size_t slot) {
    using namespace VOREN;
    const auto* source = GetComponent<VNAudioSourceComponent>(entity);
    if (source == nullptr || slot >= source->sounds.size()) return 0;
    // The slot holds an index into audioSystem.sounds; an index out of range or a null entry
    // counts as nothing playing.
    const std::uint64_t id = source->sounds[slot];
    if (id >= audioSystem.sounds.size() || audioSystem.sounds[id] == nullptr) return 0;
    int n = 0;
    // Matches by sound, not by entity, so channels that another entity started with the same sound
    // count too.
    for (const auto& channel : audioSystem.channels)
        if (audioSystem.system.CurrentSound(channel) == audioSystem.sounds[id]) ++n;
    return n;
}

} // namespace DYTest
