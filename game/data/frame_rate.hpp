// The frame rate as the counter in the corner shows it and as --show-fps
// prints it.
#pragma once

#include <optional>
#include <string>

#include "game/data/command_line.hpp"
#include "game/data/settings_extras.hpp"

namespace DY {

// "fps 23.4 low": the rate with one decimal and the preset drawn.
std::string FrameRateLine(float rate, const char* preset);

class DYFrameRateMeter {
public:
    static constexpr float kLinePeriod = 5.0f;  // between printed lines
    static constexpr float kShownPeriod = 0.5f; // between updates of the counter

    // Counts a frame of this length. Every kLinePeriod of frames returns the
    // rate over that stretch (frames / their total length).
    std::optional<float> Frame(float seconds);
    // The counter's figure: the rate over the last whole kShownPeriod; 0
    // until one has passed.
    float Shown() const { return shown; }

private:
    int lineFrames = 0;
    float lineSeconds = 0.0f;
    int shownFrames = 0;
    float shownSeconds = 0.0f;
    float shown = 0.0f;
};

DYFrameRateMeter& FrameRateMeter();

// Whether the corner counter is drawn: the "Show frame rate" setting of
// these settings, or --show-fps for this run.
bool FrameRateShown(const SettingsExtras& settings);

} // namespace DY
