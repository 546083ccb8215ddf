// dyadra_scene_probe: the game with another first scene, for the scenes the
// real game only reaches after minutes of play (beating the boss, losing),
// which a bounded run of the robustness matrix cannot wait for.
//
// Usage: dyadra_scene_probe lose|cutscene1|cutscene2|credits_ending
//        (placed beside resources/)
// credits_ending: the credits after a won game of 12 345 points on Normal,
// which asks for initials when the table has room.
// Everything else is the game's own start-up, frame loop and shutdown.
#include <cstdio>
#include <cstring>


#include "engine/app/application.hpp"
#include "engine/app/platform.hpp"
#include "game/data/command_line.hpp"
#include "game/stages/cutscene1.hpp"
#include "game/gameplay/run.hpp"
#include "game/stages/cutscene2.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/ui/lose_scene.hpp"

namespace {
void WonGameCredits() {
    DY::BeginRun(DY::DYDifficulty::Normal, false);
    DY::DYRun& run = DY::ThisRun();
    run.stage = 4;
    run.score.points = 12345;
    run.creditsEnding = true;
    VOREN::ChangeScene<DY::DYCreditsScene>();
}
} // namespace

int main(int argc, char** argv) {
    struct Scene {
        const char* name;
        void (*request)();
    };
    static const Scene scenes[] = {
        {"lose", &VOREN::ChangeScene<DY::DYLoseScene>},
        {"cutscene1", &VOREN::ChangeScene<DY::DYCutscene1>},
        {"cutscene2", &VOREN::ChangeScene<DY::DYCutscene2>},
        {"credits_ending", &WonGameCredits},
    };
    for (const Scene& scene : scenes) {
        if (argc == 2 && std::strcmp(argv[1], scene.name) == 0) {
            // The cheapest preset, as the test runs of the game ask for it:
            // never Auto's measuring and saving.
            DY::SetCurrentCommandLine(DY::ParseCommandLine({"--quality", "low"}));
            VOREN::ChangeToExecutableDirectory();
            return VOREN::RunApplication(scene.request);
        }
    }
    std::fprintf(stderr, "usage: dyadra_scene_probe lose|cutscene1|cutscene2|credits_ending\n");
    return 2;
}
