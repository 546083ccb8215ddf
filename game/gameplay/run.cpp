// The process's run.
#include "game/gameplay/run.hpp"

namespace DY {

// Keeps the process's single run in a local static built on first use, which BeginRun replaces
// whole and BeginStage prepares for each stage.
DYRun& ThisRun() {
    static DYRun run;
    return run;
}

void BeginRun(DYDifficulty difficulty, bool practice) {
    DYRun& run = ThisRun();
    run = DYRun();
    run.difficulty = difficulty;
    run.practice = practice;
}

void BeginStage(int stage) {
    DYRun& run = ThisRun();
    if (run.retrying) {
        run.score.Reset();
        // Must follow Reset, which zeroes the points: a stage entered at 5000 and lost at 7200
        // restarts at 5000.
        run.score.points = run.stageStartPoints;
    } else {
        if (stage == 1 && !run.practice) run.score.Reset();
        run.stageStartPoints = run.score.points;
    }
    run.retrying = false;
    run.stage = stage;
    run.score.counting = true;
}

} // namespace DY
