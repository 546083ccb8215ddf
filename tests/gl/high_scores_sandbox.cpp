// Every GL test program keeps its high-score table in a folder of its own.
#include "support/high_scores_sandbox.hpp"

namespace {
const bool kSandboxed = DYTest::RegisterHighScoresSandbox();
}
