// Initials entry and the end of a run.
#include "game/ui/initials_entry.hpp"

#include <cmath>

#include "game/batches/text_batch.hpp"
#include "game/data/high_scores.hpp"
#include "game/ui/score_hud.hpp"

using namespace VOREN;

namespace DY {

namespace {
// Handles typing three initials and settling how a finished run meets the high-score table. The
// input handler filters key events and passes them to the entry, which moves its cursor and
// letters until it is done. The run ending takes a snapshot of the run in Begin, reports through
// Entering and Confirmed which phase it is in, and writes the confirmed score in Update. Scenes
// call Begin first, then draw the entry while Entering holds, and call Update once Confirmed does.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Leaves out the terminating null, so Turn can never land on it.
constexpr int kAlphabetSize = sizeof(kAlphabet) - 1;

char Turn(char c, int step) {
    int i = 0;
    while (i < kAlphabetSize && kAlphabet[i] != c) ++i;
    // A character outside the alphabet counts as 'A' before the step is applied.
    if (i == kAlphabetSize) i = 0;
    // Wraps both ways over 36 characters: 'A' turned by -1 gives (-1 + 36) % 36 = 35, which is
    // '9'.
    return kAlphabet[((i + step) % kAlphabetSize + kAlphabetSize) % kAlphabetSize];
}

const vec4 kGold{1.0f, 0.86f, 0.35f, 1.0f};
const vec4 kText{0.94f, 0.96f, 1.0f, 1.0f};
} // namespace

void DYInitialsEntry::OnKey(int key) {
    if (done) return;
    // The cursor stays within 0 to 2 because the arrow cases stop at the ends and confirming moves
    // it only while it is below 2.
    auto& letter = letters[static_cast<std::size_t>(cursor)];
    switch (key) {
    case GLFW_KEY_UP: letter = Turn(letter, 1); break;
    case GLFW_KEY_DOWN: letter = Turn(letter, -1); break;
    case GLFW_KEY_LEFT: cursor = cursor > 0 ? cursor - 1 : 0; break;
    case GLFW_KEY_RIGHT: cursor = cursor < 2 ? cursor + 1 : 2; break;
    case GLFW_KEY_SPACE:
    case GLFW_KEY_ENTER:
        if (cursor < 2) ++cursor;
        else done = true;
        break;
    default: break;
    }
}

void DYInitialsInputHandler::OnKey(GLFWwindow*, int key, int, int action, int) {
    // Held arrows repeat, as they do for a name on an arcade table.
    if (entry == nullptr || action == GLFW_RELEASE) return;
    // Only Up and Down repeat. If Enter did too, holding it would run through the remaining
    // letters and confirm them.
    if (action == GLFW_REPEAT && key != GLFW_KEY_UP && key != GLFW_KEY_DOWN) return;
    entry->OnKey(key);
}

void DYInitialsEntry::Draw(DYTextBatch* text, vec2 centre, float time) const {
    if (text == nullptr) return;
    DYTextStyle style;
    style.height = 0.055f;
    style.align = DYTextAlign::Centre;
    style.colour = kText;
    text->Add("ENTER YOUR INITIALS", vec2(centre.x, centre.y + 0.13f), style);
    style.height = 0.14f;
    style.glow = 0.6f;
    for (int i = 0; i < 3; ++i) {
        const bool current = i == cursor && !done;
        // The opacity swings between 0.55 and 1.0, so the current letter never vanishes. Once
        // done, all three are gold.
        style.colour = current ? vec4(0.0f, 1.0f, 1.0f, 0.55f + 0.45f * std::abs(std::sin(time * 5.0f))) : kGold;
        const float x = centre.x + 0.14f * static_cast<float>(i - 1);
        text->Add(std::string(1, letters[static_cast<std::size_t>(i)]), vec2(x, centre.y - 0.05f), style);
        if (current) {
            DYTextStyle bar = style;
            text->AddRect(x - 0.045f, centre.y - 0.075f, x + 0.045f, centre.y - 0.065f, bar);
        }
    }
}

void DYRunEnding::Begin() {
    const DYRun& run = ThisRun();
    const DYHighScoreTable& table = HighScores();
    *this = DYRunEnding();
    // The assignment above copied a handler that points at the temporary's entry. This one points
    // at the entry of this object, which must therefore stay where it is while the handler is in
    // use.
    handler = std::make_shared<DYInitialsInputHandler>(&entry);
    points = run.score.points;
    difficulty = run.difficulty;
    practice = run.practice;
    // Decided before the score is inserted, so it compares with the earlier best; a tie is not a
    // new best.
    newBest = !practice && points > table.Best(difficulty);
    // A practice run or one already recorded never asks for initials.
    entering = !practice && !run.recorded && table.Qualifies(difficulty, points);
}

void DYRunEnding::Update() {
    if (!Confirmed()) return;
    // Makes Confirmed false from here on, so later calls return early and the score goes in once.
    entered = true;
    DYRun& run = ThisRun();
    DYHighScoreTable& table = HighScores();
    place = table.Insert(difficulty, DYHighScore{points, entry.Initials(), run.stage, TodaysDate()});
    run.recorded = true;
    table.Save();
}

void DYRunEnding::Draw(DYTextBatch* text, vec2 at, float time) const {
    if (text == nullptr) return;
    DYTextStyle style;
    style.height = 0.07f;
    style.align = DYTextAlign::Centre;
    style.colour = kGold;
    style.glow = 0.5f;
    std::string line = "SCORE " + FormatScore(points);
    if (practice) line += "   PRACTICE";
    text->Add(line, at, style);
    style.height = 0.05f;
    style.glow = 0.8f;
    // A new best takes precedence, so its place in the table is not shown as well. Place stays -1
    // until an insertion, and then no second line appears.
    if (newBest) {
        style.colour = vec4(1.0f, 0.35f + 0.3f * std::abs(std::sin(time * 3.0f)), 0.6f, 1.0f);
        text->Add("NEW HIGH SCORE!", vec2(at.x, at.y - 0.08f), style);
    } else if (place >= 0) {
        style.colour = kText;
        style.glow = 0.0f;
        text->Add("No. " + std::to_string(place + 1) + " ON THE " + std::string(DifficultyNumbers(difficulty).name) +
                      " TABLE",
                  vec2(at.x, at.y - 0.08f), style);
    }
}

} // namespace DY
