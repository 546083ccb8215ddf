// Entering three initials for the high-score table, arcade style: Up / Down
// turn the letter under the cursor through A-Z and 0-9, Left / Right move
// between the three, Space or Enter moves on and, on the third, confirms.
// Also the final-score lines the lose scene and the credits show.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/input.hpp"
#include "engine/math/math.hpp"
#include "game/gameplay/run.hpp"

namespace DY {

class DYTextBatch;

class DYInitialsEntry {
public:
    void OnKey(int key);
    std::string Initials() const { return std::string(letters.begin(), letters.end()); }
    // Queues the prompt and the three letters, the current one blinking.
    void Draw(DYTextBatch* text, VOREN::vec2 centre, float time) const;

    std::array<char, 3> letters{'A', 'A', 'A'};
    int cursor = 0;
    bool done = false;
};

class DYInitialsInputHandler : public VOREN::VNInputHandler {
public:
    explicit DYInitialsInputHandler(DYInitialsEntry* entry) : entry(entry) {}
    void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) override;
    DYInitialsEntry* entry = nullptr; // not owned
};

// How a run's end meets the table: decided once as the run ends, then the
// entry (when the score made the ten) and the lines to show.
class DYRunEnding {
public:
    // Reads the run and the table: whether initials are asked for.
    void Begin();
    // True while initials are being entered.
    bool Entering() const { return entering && !entry.done; }
    // Confirmed and not yet in the table.
    bool Confirmed() const { return entering && entry.done && !entered; }
    // Once the entry is confirmed: into the table and saved (once).
    void Update();
    // The final score, a new best, and the place in the table.
    void Draw(DYTextBatch* text, VOREN::vec2 at, float time) const;

    DYInitialsEntry entry;
    std::shared_ptr<DYInitialsInputHandler> handler = std::make_shared<DYInitialsInputHandler>(&entry);
    std::int64_t points = 0;
    bool entering = false;
    bool newBest = false;
    bool practice = false;
    int place = -1; // 0-based place in the table once entered
    bool entered = false;
    DYDifficulty difficulty = DYDifficulty::Normal;
};

} // namespace DY
