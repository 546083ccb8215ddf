// dyadra_scene_probe: the game with another first scene, for the scenes the
// real game only reaches after minutes of play (beating the boss, losing),
// which a bounded run of the robustness matrix cannot wait for.
//
// Usage: dyadra_scene_probe lose|cutscene1|cutscene2   (placed beside resources/)
// Everything else is the game's own start-up, frame loop and shutdown.
#include <cstdio>
#include <cstring>


#include "engine/app/application.hpp"
#include "engine/app/platform.hpp"
#include "game/data/command_line.hpp"
#include "game/stages/cutscene1.hpp"
#include "game/stages/cutscene2.hpp"
#include "game/ui/lose_scene.hpp"

int main(int argc, char** argv) {
    struct Scene {
        const char* name;
        void (*request)();
    };
    static const Scene scenes[] = {
        {"lose", &VOREN::ChangeScene<DY::DYLoseScene>},
        {"cutscene1", &VOREN::ChangeScene<DY::DYCutscene1>},
        {"cutscene2", &VOREN::ChangeScene<DY::DYCutscene2>},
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
    std::fprintf(stderr, "usage: dyadra_scene_probe lose|cutscene1|cutscene2\n");
    return 2;
}
