// The Play button's target. The stage scenes are not part of the game yet:
// once DYGameScene exists this becomes ChangeScene<DYGameScene>().
#include "game/ui/play_entry.hpp"

#include <cstdio>

namespace DY {

bool RequestFirstStage() {
    std::puts("Play: the first stage is not part of this build yet");
    return false;
}

} // namespace DY
