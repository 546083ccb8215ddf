// The frame-rate meter and the graphics hooks of the running game.
#include "game/data/frame_rate.hpp"

#include <cstdio>

#include "engine/app/engine_systems.hpp"
#include "engine/render/render_quality.hpp"
#include "game/data/graphics_state.hpp"
#include "game/data/settings.hpp"
#include "game/data/settings_location.hpp"

namespace DY {

std::string FrameRateLine(float rate, const char* preset)
{
    char text[64];
    std::snprintf(text, sizeof text, "fps %.1f %s", static_cast<double>(rate), preset);
    return text;
}

std::optional<float> DYFrameRateMeter::Frame(float seconds)
{
    if (!(seconds > 0.0f)) return std::nullopt; // the first frame, or a clock that stood still
    ++shownFrames;
    shownSeconds += seconds;
    if (shownSeconds >= kShownPeriod) {
        shown = static_cast<float>(shownFrames) / shownSeconds;
        shownFrames = 0;
        shownSeconds = 0.0f;
    }
    ++lineFrames;
    lineSeconds += seconds;
    if (lineSeconds < kLinePeriod) return std::nullopt;
    const float rate = static_cast<float>(lineFrames) / lineSeconds;
    lineFrames = 0;
    lineSeconds = 0.0f;
    return rate;
}

DYFrameRateMeter& FrameRateMeter()
{
    static DYFrameRateMeter meter;
    return meter;
}

bool FrameRateShown() { return CurrentCommandLine().showFps || EngineLiveSettings().Extras().showFrameRate; }

namespace {

void FrameMeasured(float seconds, bool sceneSwitched)
{
    GraphicsState().FrameMeasured(seconds, sceneSwitched);
    const std::optional<float> rate = FrameRateMeter().Frame(seconds);
    if (rate && CurrentCommandLine().showFps)
        std::printf("%s\n", FrameRateLine(*rate, GraphicsState().DrawnName()).c_str());
}

void SaveAutoDecision(DYGraphicsPreset preset)
{
    DYLiveSettings& live = EngineLiveSettings();
    SettingsExtras extras = live.Extras();
    extras.graphics = preset;
    live.SetExtras(extras);
    // Only this line changes on disk: volumes the player is previewing in
    // the options at this moment are not theirs to save.
    if (!SaveSettingLine(SettingsFilePath(), "Graphics", GraphicsPresetName(preset), live))
        std::fprintf(stderr, "%s: could not save the graphics preset Auto chose (%s)\n", SettingsFilePath().c_str(),
                     GraphicsPresetName(preset));
    std::printf("graphics: auto chose %s\n", GraphicsPresetName(preset));
}

} // namespace

void InstallGraphicsHooks(const DYCommandLine& commandLine)
{
    DYGraphicsState& state = GraphicsState();
    state.applyQuality = [](const VOREN::VNRenderQuality& quality) { VOREN::SetRenderQuality(quality); };
    state.onAutoDecided = &SaveAutoDecision;
    state.SetRunOverride(commandLine.quality);
    VOREN::serviceHooks.frameMeasured = &FrameMeasured;
}

} // namespace DY
