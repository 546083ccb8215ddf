// A keyboard key drawn as a glowing cap: used by the slot prompts, the
// how-to-play page and the lose page.
#pragma once

#include "art/paint.hpp"

#include <string_view>

namespace assetgen::art {

struct KeyCapStyle {
    Rgba accent = palette::kWhite; // rim and glow
    double glow = 0.55;
    double fontScale = 0.56; // letter size as a share of the cap height
};

// Draws a key cap centred on (cx, cy) of size w x h with `label` on it.
void KeyCap(Picture& p, double cx, double cy, double w, double h, std::string_view label,
            const KeyCapStyle& style = {});

// An arrow key: the label is an arrow pointing at `angle` radians (0 = right,
// screen y down).
void ArrowKeyCap(Picture& p, double cx, double cy, double size, double angle, const KeyCapStyle& style = {});

} // namespace assetgen::art
