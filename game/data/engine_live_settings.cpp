// The running game's live settings: the audio system's three volumes (stored
// and set on their channel groups), the window's fullscreen mode and the
// renderer camera's aspect. Also the three operations on the settings file as
// the game calls them: "resources/config.ini" (or the per-user copy of an
// install the player cannot write, settings_location.hpp) against this live state.
#include <memory>

#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/renderer.hpp"
#include "game/data/graphics_state.hpp"
#include "game/data/settings.hpp"
#include "game/data/settings_location.hpp"
#include "game/data/window_mode_override.hpp"

namespace DY {
namespace {

class DYEngineLiveSettings final : public DYLiveSettings {
public:
    float MasterVolume() const override { return VOREN::audioSystem.masterVolume; }
    float BgmVolume() const override { return VOREN::audioSystem.bgmVolume; }
    float SfxVolume() const override { return VOREN::audioSystem.sfxVolume; }
    bool Fullscreen() const override { return VOREN::VNWindow::fullscreen; }

    void SetMasterVolume(float volume) override { VOREN::audioSystem.SetMasterVolume(volume); }
    void SetBgmVolume(float volume) override { VOREN::audioSystem.SetBgmVolume(volume); }
    void SetSfxVolume(float volume) override { VOREN::audioSystem.SetSfxVolume(volume); }
    void SetFullscreen(bool on) override { VOREN::VNWindow::SetFullscreen(on); }
    // The bindings in force are the table the input reads.
    SettingsExtras Extras() const override {
        SettingsExtras extras = DYLiveSettings::Extras();
        extras.bindings = LiveBindings();
        return extras;
    }
    void SetExtras(const SettingsExtras& more) override {
        DYLiveSettings::SetExtras(more);
        LiveBindings() = more.bindings;
        GraphicsState().SetChoice(more.graphics);
    }

    void ResetCameraAspect() override {
        // The camera exists once the renderer is up; the splash, the first
        // caller, loads after that, so this only guards a misuse.
        const std::unique_ptr<VOREN::VNCamera>& camera = VOREN::rendererSystem.camera;
        const int height = VOREN::VNWindow::GetHeight();
        if (camera == nullptr || height <= 0) return;
        camera->aspect = static_cast<float>(VOREN::VNWindow::GetWidth()) / static_cast<float>(height);
    }
};

} // namespace

DYLiveSettings& EngineLiveSettings() {
    static DYEngineLiveSettings live;
    return live;
}

// Through the run's window mode (--windowed, --fullscreen), which never
// reaches the file unless the player chooses it in the options.
void LoadSettings(SettingsSnapshot& out) { RunWindowMode().Load(out, SettingsFilePath(), EngineLiveSettings()); }

bool SaveSettings(SettingsSnapshot& out) { return RunWindowMode().Save(out, SettingsFilePath(), EngineLiveSettings()); }

void ApplySettings(const SettingsSnapshot& in) { ApplySettings(in, EngineLiveSettings()); }

} // namespace DY
