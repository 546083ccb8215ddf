// The score display.
#include "game/ui/score_hud.hpp"

#include <algorithm>
#include <cmath>

#include "game/batches/text_batch.hpp"

using namespace VOREN;

namespace DY {

namespace {
// Draws the stage score column and the boss's health bar, and times the reactions to a change of
// multiplier. Update turns the change taken from the score into one of two countdown timers; Draw
// is const and only reads them, so the effects advance only as Update is called. DrawBossBar is
// static and uses none of this state. Both drawing functions queue into the caller's text batch
// and do nothing when it is null.
constexpr float kRight = 1.72f; // the right edge of the column
constexpr float kScoreBaseline = 0.86f;
constexpr float kScoreHeight = 0.1f;
constexpr float kBestBaseline = 0.77f;
constexpr float kBestHeight = 0.05f;
constexpr float kChainBaseline = 0.64f;
constexpr float kChainHeight = 0.09f;
constexpr vec4 kScoreColour{1.0f, 0.86f, 0.35f, 1.0f};
constexpr vec4 kDimColour{0.7f, 0.76f, 0.9f, 1.0f};
constexpr vec4 kBreakColour{1.0f, 0.22f, 0.25f, 1.0f};

// The boss bar's span across the top of the screen.
constexpr float kBarLeft = -0.8f, kBarRight = 0.8f, kBarBottom = 0.885f, kBarTop = 0.92f;
} // namespace

// Negative scores print as 0. A space goes before a digit when the digits left, counting that one,
// are a multiple of three: in 12345 that happens at i = 2, giving 12 345. The i > 0 test keeps 345
// from starting with a space.
std::string FormatScore(std::int64_t points) {
    const std::string digits = std::to_string(std::max<std::int64_t>(points, 0));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

void DYScoreHud::Update(float dt, DYScore& score) {
    // The timers run down before the new change is read, so a fresh effect begins at its full
    // length. Starting one effect clears the other, so the two never overlap.
    riseTimer = std::max(riseTimer - dt, 0.0f);
    breakTimer = std::max(breakTimer - dt, 0.0f);
    switch (score.TakeChange()) {
    case DYScore::Change::Rose:
        riseTimer = kRiseTime;
        breakTimer = 0.0f;
        break;
    case DYScore::Change::Broke:
        breakTimer = kBreakTime;
        riseTimer = 0.0f;
        break;
    case DYScore::Change::None: break;
    }
    // Skipped while the multiplier is 1, so after a fall to 1 brokenFrom still holds the last
    // higher value for Draw to flash.
    if (score.multiplier > 1) brokenFrom = score.multiplier;
}

void DYScoreHud::Draw(DYTextBatch* text, const DYScore& score, std::int64_t best, bool practice) const {
    if (text == nullptr) return;
    DYTextStyle style;
    style.align = DYTextAlign::Right;
    style.height = kScoreHeight;
    style.colour = kScoreColour;
    style.glow = 0.5f;
    text->Add(FormatScore(score.points), vec2(kRight, kScoreBaseline), style);

    style.height = kBestHeight;
    style.colour = kDimColour;
    style.glow = 0.0f;
    // Outside practice the best follows the running score once it is passed: a best of 5000 with
    // 6200 points shows HI 6 200.
    const std::int64_t shownBest = practice ? best : std::max(best, score.points);
    text->Add(practice ? "PRACTICE" : "HI " + FormatScore(shownBest), vec2(kRight, kBestBaseline), style);

    // The multiplier: in the chain's colour, swelling as it rises.
    style.height = kChainHeight;
    style.glow = 0.6f;
    if (breakTimer > 0.0f) {
        // The lost multiplier flashes red and shakes, then the x1 returns.
        const float t = breakTimer / kBreakTime;
        // Both the swing and the opacity fade with t. With 0.3 s left t is 0.5, so the text moves
        // at most 0.01 to either side and its alpha is 0.7.
        const float shake = std::sin(breakTimer * 60.0f) * 0.02f * t;
        style.colour = kBreakColour;
        style.colour.w = 0.4f + 0.6f * t;
        text->Add("\xC3\x97" + std::to_string(brokenFrom), vec2(kRight + shake, kChainBaseline), style);
        return;
    }
    // Starts at 1.6 times the normal size and shrinks back to 1: with 0.225 s left the factor is
    // 1.3 and the height 0.117.
    const float swell = riseTimer > 0.0f ? 1.0f + 0.6f * (riseTimer / kRiseTime) : 1.0f;
    style.height = kChainHeight * swell;
    style.colour = score.multiplier > 1 ? PolarityColor(score.chainPolarity) : kDimColour;
    style.glow = score.multiplier > 1 ? 0.6f + 0.8f * (riseTimer / kRiseTime) : 0.0f;
    text->Add("\xC3\x97" + std::to_string(score.multiplier), vec2(kRight, kChainBaseline), style);
}

void DYScoreHud::DrawBossBar(DYTextBatch* text, float health, float fullHealth) {
    // Written as a negated comparison so that a NaN fullHealth is rejected as well as zero and
    // negative ones, before the division below.
    if (text == nullptr || !(fullHealth > 0.0f)) return;
    const float fraction = std::clamp(health / fullHealth, 0.0f, 1.0f);
    DYTextStyle style;
    style.colour = vec4(0.08f, 0.08f, 0.14f, 0.85f);
    text->AddRect(kBarLeft - 0.006f, kBarBottom - 0.006f, kBarRight + 0.006f, kBarTop + 0.006f, style);
    style.depth += 0.01f;
    // Green falls from 0.8 at full health to 0.3 at none, turning the bar from yellowish to red.
    style.colour = vec4(1.0f, 0.3f + 0.5f * fraction, 0.2f, 1.0f);
    style.glow = 0.5f;
    text->AddRect(kBarLeft, kBarBottom, kBarLeft + (kBarRight - kBarLeft) * fraction, kBarTop, style);
    // The two thresholds where the boss changes its guns.
    style.depth += 0.01f;
    style.colour = vec4(1.0f, 1.0f, 1.0f, 1.0f);
    style.glow = 0.3f;
    for (float mark : {0.66f, 0.33f}) {
        // The marks are placed by share of the full bar, not of the filled part, so they stay put
        // at about x = 0.256 and -0.272 as health drops.
        const float x = kBarLeft + (kBarRight - kBarLeft) * mark;
        text->AddRect(x - 0.004f, kBarBottom - 0.02f, x + 0.004f, kBarTop + 0.02f, style);
    }
    style.height = 0.045f;
    style.align = DYTextAlign::Right;
    style.colour = vec4(0.9f, 0.92f, 1.0f, 1.0f);
    style.glow = 0.0f;
    text->Add("BOSS", vec2(kBarLeft - 0.03f, kBarBottom), style);
}

} // namespace DY
