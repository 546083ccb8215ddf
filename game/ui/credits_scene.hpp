// The credits: seven pages, each about 3.5 s, then the main menu. Reached
// from the main menu and from the end of the last cutscene. Escape and both
// mouse buttons skip it (Space and Enter do not). After a game won, the
// run's final score is shown under the pages, and a score that makes the
// table first asks for initials over the first page.
#pragma once

#include <memory>

#include "game/ui/initials_entry.hpp"
#include "game/ui/picture_sequence.hpp"

namespace DY {

class DYCreditsScene : public DYPictureSequenceScene {
public:
    DYCreditsScene();
    void Load() override;
    void Init() override;
    void Update(float dt) override;

    std::shared_ptr<DYTextBatch> textBatch;
    DYRunEnding ending;
    bool showEnding = false;
    float time = 0.0f;

    // The values of the credits' sequence.
    static DYPictureSequenceValues SequenceValues();

protected:
    void Finish() override;
};

} // namespace DY
