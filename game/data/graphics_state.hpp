// Which graphics preset this run draws with, and Auto's measurement.
//
// The player's choice comes from the settings (Graphics line, options row);
// --quality sets the preset for one run over it until the player picks
// another. Auto is not drawn as such: it tries the presets from the
// cheapest up, a short stretch of frames each, and settles on the highest
// that holds kAutoTargetRate (the lowest when none does). When the choice
// came from the settings, the decision is handed to onAutoDecided once, which
// saves it, so the next start is instant.
#pragma once

#include <functional>
#include <optional>

#include "engine/render/render_quality.hpp"
#include "game/data/graphics_preset.hpp"

namespace DY {

inline constexpr float kAutoTargetRate = 55.0f;

// Full: the 20-pass blur at 100 %; High, Medium, Low: the chain bloom at
// 100 %, 75 % and 50 %. Auto has no look of its own and maps like Low.
VOREN::VNRenderQuality RenderQualityOf(DYGraphicsPreset preset);

class DYGraphicsState {
public:
    // The presets Auto tries, cheapest first.
    static constexpr DYGraphicsPreset kAutoOrder[4] = {DYGraphicsPreset::Low, DYGraphicsPreset::Medium,
                                                       DYGraphicsPreset::High, DYGraphicsPreset::Full};
    // Frames skipped after a preset is set (the targets are remade and the
    // first frame drawn with it is measured by the frame after), then how
    // much is measured: at least kProbeFrames frames and kProbeSeconds, or
    // kProbeLongest seconds whatever the count.
    static constexpr int kSettleFrames = 3;
    static constexpr int kProbeFrames = 20;
    static constexpr float kProbeSeconds = 0.5f;
    static constexpr float kProbeLongest = 2.0f;

    // --quality, before the settings are read; empty for none.
    void SetRunOverride(std::optional<DYGraphicsPreset> preset);
    // The choice the settings now hold (read from the file, previewed in the
    // options, applied). The first call takes the run's override instead when
    // there is one; a later call with a different choice is the player's and
    // ends the override.
    void SetChoice(DYGraphicsPreset choice);

    // What is drawn now: never Auto, while measuring the preset under trial.
    DYGraphicsPreset Drawn() const { return drawn; }
    // What the frame-rate line calls it: the drawn preset.
    const char* DrawnName() const { return GraphicsPresetName(drawn); }
    bool Measuring() const { return measuring; }

    // Each frame's length; loaded: the frame that switched scenes, whose
    // length is loading and says nothing of the preset.
    void FrameMeasured(float seconds, bool loaded);

    std::function<void(DYGraphicsPreset)> onAutoDecided;
    // Puts the drawn preset to work; the game points it at the renderer at
    // start-up (InstallGraphicsHooks), so tests that only read settings
    // leave the renderer's quality alone.
    std::function<void(const VOREN::VNRenderQuality&)> applyQuality;

private:
    void Resolve();
    void Draw(DYGraphicsPreset preset);
    void StartProbe(int index);

    std::optional<DYGraphicsPreset> runOverride;
    DYGraphicsPreset choice = DYGraphicsPreset::Auto;
    bool choiceSet = false;
    DYGraphicsPreset drawn = DYGraphicsPreset::Low;

    bool measuring = false;
    bool saveDecision = false;
    int probe = 0; // index into kAutoOrder
    int settle = 0;
    int frames = 0;
    float seconds = 0.0f;
};

// The game's one state, which the engine's live settings and the frame hook use.
DYGraphicsState& GraphicsState();

} // namespace DY
