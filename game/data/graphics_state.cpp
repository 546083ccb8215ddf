// Resolving the preset of the run and Auto's trial of the presets.
#include "game/data/graphics_state.hpp"

#include <iterator>

namespace DY {

// Decides which preset is drawn and, for Auto, times trial presets to pick one. SetRunOverride and
// SetChoice store their input and go through Resolve, which draws a fixed preset or starts the
// first probe. FrameMeasured then climbs kAutoOrder until a preset misses the target rate or the
// last one holds.
VOREN::VNRenderQuality RenderQualityOf(DYGraphicsPreset preset) {
    using VOREN::VNBloomKind;
    switch (preset) {
    case DYGraphicsPreset::Full: return {VNBloomKind::Full, 1.0f};
    case DYGraphicsPreset::High: return {VNBloomKind::Chain, 1.0f};
    case DYGraphicsPreset::Medium: return {VNBloomKind::Chain, 0.75f};
    case DYGraphicsPreset::Low:
    case DYGraphicsPreset::Auto: break;
    }
    return {VNBloomKind::Chain, 0.5f};
}

void DYGraphicsState::SetRunOverride(std::optional<DYGraphicsPreset> preset) {
    runOverride = preset;
    // Before the first SetChoice the override only waits; that call resolves it.
    if (choiceSet) Resolve();
}

void DYGraphicsState::SetChoice(DYGraphicsPreset newChoice) {
    // Setting the same choice again must not restart a measurement or end the override.
    if (choiceSet && newChoice == choice) return;
    if (choiceSet) runOverride.reset();
    choiceSet = true;
    choice = newChoice;
    Resolve();
}

void DYGraphicsState::Resolve() {
    const DYGraphicsPreset wanted = runOverride ? *runOverride : choice;
    if (wanted != DYGraphicsPreset::Auto) {
        measuring = false;
        Draw(wanted);
        return;
    }
    measuring = true;
    // A trial asked for by the run override is not reported to onAutoDecided.
    saveDecision = !runOverride.has_value();
    StartProbe(0);
}

void DYGraphicsState::Draw(DYGraphicsPreset preset) {
    drawn = preset;
    if (applyQuality) applyQuality(RenderQualityOf(preset));
}

void DYGraphicsState::StartProbe(int index) {
    probe = index;
    settle = kSettleFrames;
    frames = 0;
    seconds = 0.0f;
    Draw(kAutoOrder[index]);
}

void DYGraphicsState::FrameMeasured(float frameSeconds, bool loaded) {
    if (!measuring) return;
    if (loaded) {
        // The next frames may still carry the new scene's first uploads.
        settle = kSettleFrames;
        return;
    }
    if (settle > 0) {
        --settle;
        return;
    }
    ++frames;
    seconds += frameSeconds;
    // At 5 frames a second 20 frames would take 4 seconds, so kProbeLongest ends the probe after
    // about 10.
    const bool enough = (frames >= kProbeFrames && seconds >= kProbeSeconds) || seconds >= kProbeLongest;
    if (!enough) return;

    // Compares without dividing: over 0.5 seconds the bar is 27.5, so 28 frames hold and 27 do
    // not.
    const bool holds = static_cast<float>(frames) >= kAutoTargetRate * seconds;
    const int last = static_cast<int>(std::size(kAutoOrder)) - 1;
    if (holds && probe < last) {
        StartProbe(probe + 1);
        return;
    }
    // The highest that held: this one, or the one before; Low when none did.
    const DYGraphicsPreset decided = holds ? kAutoOrder[probe] : kAutoOrder[probe > 0 ? probe - 1 : 0];
    measuring = false;
    Draw(decided);
    if (saveDecision && onAutoDecided) onAutoDecided(decided);
}

DYGraphicsState& GraphicsState() {
    static DYGraphicsState state;
    return state;
}

} // namespace DY
