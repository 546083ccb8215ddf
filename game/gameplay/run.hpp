// The run being played: its difficulty, whether it is practice, the stage it
// has reached and its score. One per process; the main menu begins a new
// one, the stages add to it, the lose scene and the credits read it.
#pragma once

#include <cstdint>

#include "game/gameplay/difficulty.hpp"
#include "game/gameplay/score.hpp"

namespace DY {

struct DYRun {
    DYDifficulty difficulty = DYDifficulty::Normal;
    bool practice = false; // scores are shown but enter no table
    int stage = 0;         // 1..3 once a stage has started; 4 once the boss is beaten
    DYScore score;
    // The score as the current stage began: a retried stage starts from it.
    std::int64_t stageStartPoints = 0;
    // Set by the lose scene's Retry: the next stage start is the same stage again.
    bool retrying = false;
    // The run's score has gone into the table: one entry a run, whether it
    // ends on the lose screen or in the credits.
    bool recorded = false;
    // The game was won and the credits that follow show the run's ending.
    bool creditsEnding = false;

    const DYDifficultyNumbers& Numbers() const { return DifficultyNumbers(difficulty); }
};

DYRun& ThisRun();

// A fresh run at 0 points.
void BeginRun(DYDifficulty difficulty, bool practice);

// A stage starts (Init): a retry goes back to the score the stage began
// with, otherwise the stage begins from the score so far. Stage 1 entered
// without a retry is always a fresh start of the score.
void BeginStage(int stage);

} // namespace DY
