// Keeping a one-run window mode out of the settings file.
#include "game/data/window_mode_override.hpp"

#include "game/data/command_line.hpp"

namespace DY {
namespace {

// The live settings with the window mode held aside: what is read from the
// file or written to it is the player's mode, the real window is not touched.
class DYPlayerModeView final : public DYLiveSettings {
public:
    DYPlayerModeView(DYLiveSettings& live, bool fullscreen) : live(live), fullscreen(fullscreen) {}
    float MasterVolume() const override { return live.MasterVolume(); }
    float BgmVolume() const override { return live.BgmVolume(); }
    float SfxVolume() const override { return live.SfxVolume(); }
    bool Fullscreen() const override { return fullscreen; }
    void SetMasterVolume(float volume) override { live.SetMasterVolume(volume); }
    void SetBgmVolume(float volume) override { live.SetBgmVolume(volume); }
    void SetSfxVolume(float volume) override { live.SetSfxVolume(volume); }
    void SetFullscreen(bool on) override { fullscreen = on; }
    void ResetCameraAspect() override {}
    SettingsExtras Extras() const override { return live.Extras(); }
    void SetExtras(const SettingsExtras& more) override { live.SetExtras(more); }

    DYLiveSettings& live;
    bool fullscreen;
};

} // namespace

void DYWindowModeOverride::Load(SettingsSnapshot& out, const std::string& path, DYLiveSettings& live) {
    if (!mode) {
        LoadSettings(out, path, live);
        return;
    }
    DYPlayerModeView view(live, live.Fullscreen());
    LoadSettings(out, path, view);
    playerFullscreen = view.fullscreen;
    live.SetFullscreen(*mode);
    live.ResetCameraAspect();
    out = live.Snapshot();
}

bool DYWindowModeOverride::Save(SettingsSnapshot& out, const std::string& path, DYLiveSettings& live) {
    if (mode && live.Fullscreen() == *mode) {
        DYPlayerModeView view(live, playerFullscreen);
        const bool written = SaveSettings(out, path, view);
        out = live.Snapshot();
        return written;
    }
    mode.reset();
    return SaveSettings(out, path, live);
}

DYWindowModeOverride& RunWindowMode() {
    static DYWindowModeOverride override(CurrentCommandLine().fullscreen);
    return override;
}

} // namespace DY
