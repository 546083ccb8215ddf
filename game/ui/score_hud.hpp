// The score display of the stages: the score and the best score of the
// difficulty in the top-right corner, clear of the play field's action, and
// the multiplier under them, which swells in the chain's colour when it
// rises and flashes red and shakes when it breaks. In the boss fight a bar
// across the top shows the boss's health with marks at its two phase
// thresholds.
#pragma once

#include <cstdint>
#include <string>

#include "game/gameplay/polarity.hpp"
#include "game/gameplay/score.hpp"

namespace DY {

class DYTextBatch;

// "12 345 678": digits grouped in threes, readable at a glance.
std::string FormatScore(std::int64_t points);

class DYScoreHud {
public:
    static constexpr float kRiseTime = 0.45f; // seconds the multiplier swells
    static constexpr float kBreakTime = 0.6f; // seconds it flashes after a break

    // One frame: takes the score's last change and runs the reactions.
    void Update(float dt, DYScore& score);
    // Queues the score, best and multiplier (nothing without a batch).
    void Draw(DYTextBatch* text, const DYScore& score, std::int64_t best, bool practice) const;
    // The boss's bar: health out of full, marks at each phase threshold.
    static void DrawBossBar(DYTextBatch* text, float health, float fullHealth);

    float riseTimer = 0.0f;
    float breakTimer = 0.0f;
    int brokenFrom = 1; // the multiplier that was lost, shown as it fades
};

} // namespace DY
