// The credits: seven pages, each about 3.5 s, then the main menu. Reached
// from the main menu and from the end of the last cutscene. Escape and both
// mouse buttons skip it (Space and Enter do not).
#pragma once

#include "game/ui/picture_sequence.hpp"

namespace DY {

class DYCreditsScene : public DYPictureSequenceScene {
public:
    DYCreditsScene();
    void Load() override;

    // The values of the credits' sequence.
    static DYPictureSequenceValues SequenceValues();
};

} // namespace DY
