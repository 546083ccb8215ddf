// The frame-rate meter.
#include "game/data/frame_rate.hpp"

#include <cstdio>

namespace DY {

// Measures the frame rate over two separate windows fed by the same frame times. One refreshes the
// rate kept in shown, the other makes Frame return a rate when its period is full and nothing
// otherwise.
std::string FrameRateLine(float rate, const char* preset) {
    char text[64];
    std::snprintf(text, sizeof text, "fps %.1f %s", static_cast<double>(rate), preset);
    return text;
}

std::optional<float> DYFrameRateMeter::Frame(float seconds) {
    // Written as a negated comparison so that NaN is turned away too.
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

DYFrameRateMeter& FrameRateMeter() {
    static DYFrameRateMeter meter;
    return meter;
}

bool FrameRateShown(const SettingsExtras& settings) { return CurrentCommandLine().showFps || settings.showFrameRate; }

} // namespace DY
