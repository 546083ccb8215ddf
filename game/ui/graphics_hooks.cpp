// The end-of-frame hook of the graphics preset and the frame-rate counter.
#include "game/ui/graphics_hooks.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/app/clock.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/io/file_io.hpp"
#include "engine/render/render_quality.hpp"
#include "engine/render/renderer.hpp"
#include "game/batches/text_batch.hpp"
#include "game/data/frame_rate.hpp"
#include "game/data/graphics_state.hpp"
#include "game/data/settings.hpp"
#include "game/data/settings_location.hpp"

namespace DY {
namespace {

// One batch for the whole run: each scene's Unload empties the renderer's
// lists, so it is put back at the end of whichever frame finds it missing,
// after the scene's own batches, and drawn over them.
std::shared_ptr<DYTextBatch> counterBatch;

// The batch, registered with this scene's renderer lists; null without a renderer.
DYTextBatch* RegisteredBatch() {
    if (!VOREN::rendererSystem.Initialised() || VOREN::quitRequested) return nullptr;
    if (!counterBatch) counterBatch = std::make_shared<DYTextBatch>();
    auto& batches = VOREN::rendererSystem.renderBatches;
    if (std::find(batches.begin(), batches.end(), counterBatch) == batches.end())
        VOREN::rendererSystem.AddRenderBatch(counterBatch);
    return counterBatch.get();
}

// Queued at the end of a frame, drawn in the next.
void KeepCounter() {
    if (VOREN::quitRequested) {
        // Its GL objects must go while the context still exists.
        counterBatch.reset();
        return;
    }
    if (!FrameRateShown(EngineLiveSettings().Extras())) return;
    DYTextBatch* batch = RegisteredBatch();
    if (batch == nullptr) return;

    char text[32];
    std::snprintf(text, sizeof text, "%.1f FPS", static_cast<double>(FrameRateMeter().Shown()));
    DYTextStyle style;
    style.height = 0.07f;
    style.colour = {1.0f, 1.0f, 0.6f, 0.9f};
    batch->Add(text, VOREN::vec2(-1.72f, 0.92f), style);
}

// The wall clock since the first frame and the world's time beside it, once
// a second: how a benchmark sees whether play keeps pace below 60 fps.
void ReportGameTime(float seconds) {
    static double wall = 0.0, nextReport = 1.0;
    wall += static_cast<double>(seconds);
    if (wall < nextReport) return;
    nextReport = wall + 1.0;
    std::printf("time %.3f %.3f\n", wall, VOREN::worldTime);
    std::fflush(stdout);
}

void FrameMeasured(float seconds, bool sceneSwitched) {
    if (CurrentCommandLine().showGameTime) ReportGameTime(seconds);
    GraphicsState().FrameMeasured(seconds, sceneSwitched);
    const std::optional<float> rate = FrameRateMeter().Frame(seconds);
    if (rate && CurrentCommandLine().showFps)
        std::printf("%s\n", FrameRateLine(*rate, GraphicsState().DrawnName()).c_str());
    KeepCounter();
}

void SaveAutoDecision(DYGraphicsPreset preset) {
    std::printf("graphics: auto chose %s\n", GraphicsPresetName(preset));
    // Saved only where Auto is what the file holds: Auto tried while the
    // player previews it in the options is not theirs until they apply it.
    const std::string& path = SettingsFilePath();
    if (ReadSettingsExtras(VOREN::ReadFileToString(path), path).graphics != DYGraphicsPreset::Auto) return;
    DYLiveSettings& live = EngineLiveSettings();
    SettingsExtras extras = live.Extras();
    extras.graphics = preset;
    live.SetExtras(extras);
    // Only this line changes on disk: volumes the player is previewing in
    // the options at this moment are not theirs to save.
    if (!SaveSettingLine(path, "Graphics", GraphicsPresetName(preset), live))
        std::fprintf(stderr, "%s: could not save the graphics preset Auto chose (%s)\n", SettingsFilePath().c_str(),
                     GraphicsPresetName(preset));
}

// A line when the preset drawn changes during the run (the player's choice,
// or Auto trying the next): its targets and pictures are remade at once, so
// whoever watches the game's memory from outside can tell why it moved.
void QualityApplied(const VOREN::VNRenderQuality& quality) {
    static std::optional<DYGraphicsPreset> shown;
    VOREN::SetRenderQuality(quality);
    const DYGraphicsPreset drawn = GraphicsState().Drawn();
    if (shown && *shown != drawn) {
        std::printf("graphics: drawing %s (was %s)\n", GraphicsPresetName(drawn), GraphicsPresetName(*shown));
        std::fflush(stdout);
    }
    shown = drawn;
}

} // namespace

void AddInterfaceText(std::string_view text, VOREN::vec2 position, const DYTextStyle& style) {
    if (DYTextBatch* batch = RegisteredBatch()) batch->AddCentred(text, position, style);
}

void InstallGraphicsHooks(const DYCommandLine& commandLine) {
    DYGraphicsState& state = GraphicsState();
    state.applyQuality = &QualityApplied;
    state.onAutoDecided = &SaveAutoDecision;
    state.SetRunOverride(commandLine.quality);
    VOREN::serviceHooks.frameMeasured = &FrameMeasured;
}

} // namespace DY
