// The first scene of every run: it reads and applies the settings file
// (volumes and window mode take effect before its first frame is drawn),
// then shows the three logos, each about 5.5 s, and hands over to the main
// menu. Escape, Space, Enter, keypad Enter and both mouse buttons skip it.
#pragma once

#include "game/data/settings.hpp"
#include "game/ui/picture_sequence.hpp"

namespace DY {

class DYSplashScene : public DYPictureSequenceScene {
public:
    DYSplashScene();
    void Load() override;

    // The values of the splash's sequence.
    static DYPictureSequenceValues SequenceValues();

    SettingsSnapshot settings; // filled in Load; not used afterwards

protected:
    void Finish() override;
};

} // namespace DY
