// Fuzzes the settings reader: any text must read without a crash, and what
// the game then writes must read back to the same settings.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/settings.hpp"

namespace {

class PlainLiveSettings : public DY::DYLiveSettings {
public:
    DY::SettingsSnapshot state;
    int aspectResets = 0;

    float MasterVolume() const override { return state.masterVolume; }
    float BgmVolume() const override { return state.bgmVolume; }
    float SfxVolume() const override { return state.sfxVolume; }
    bool Fullscreen() const override { return state.fullscreen; }
    void SetMasterVolume(float v) override { state.masterVolume = v; }
    void SetBgmVolume(float v) override { state.bgmVolume = v; }
    void SetSfxVolume(float v) override { state.sfxVolume = v; }
    void SetFullscreen(bool on) override { state.fullscreen = on; }
    void ResetCameraAspect() override { ++aspectResets; }
};

// Six significant digits are kept, so a value comes back within that.
bool Close(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::fabs(a) + 1e-38f; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlainLiveSettings live;
    DY::ReadSettingsText(std::string(reinterpret_cast<const char*>(data), size), live);
    if (live.aspectResets > 1) std::abort();
    if (!std::isfinite(live.state.masterVolume) || !std::isfinite(live.state.bgmVolume) ||
        !std::isfinite(live.state.sfxVolume))
        std::abort();

    PlainLiveSettings reread;
    reread.state = {0.125f, 0.25f, 0.375f, !live.state.fullscreen};
    DY::ReadSettingsText(DY::FormatSettings(live.state), reread);
    if (reread.aspectResets != 1 || reread.state.fullscreen != live.state.fullscreen ||
        !Close(live.state.masterVolume, reread.state.masterVolume) ||
        !Close(live.state.bgmVolume, reread.state.bgmVolume) || !Close(live.state.sfxVolume, reread.state.sfxVolume))
        std::abort();
    return 0;
}
