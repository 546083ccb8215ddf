// Entry point of Dyadra: read the command line, find the game folder (the
// one holding resources/: beside the executable, or the installed data
// folder), hide the console, then hand over to the engine with the splash
// as the first scene.
#include <cstdio>

#include "engine/app/application.hpp"
#include "engine/app/game_folder.hpp"
#include "engine/app/platform.hpp"
#include "engine/app/window.hpp"
#include "game/data/command_line.hpp"
#include "game/ui/close_request.hpp"
#include "game/ui/graphics_hooks.hpp"
#include "game/ui/splash_scene.hpp"

#ifndef DYADRA_DATA_DIR
#define DYADRA_DATA_DIR ""
#endif

int main(int argc, char** argv) {
    const DY::DYCommandLine commandLine = DY::ParseCommandLine(argc, argv);
    if (!commandLine.error.empty()) {
        std::fprintf(stderr, "dyadra: %s\n\n%s", commandLine.error.c_str(), DY::CommandLineUsage().c_str());
        return 2;
    }
    if (commandLine.help) {
        std::fputs(DY::CommandLineUsage().c_str(), stdout);
        return 0;
    }
    if (commandLine.version) {
        std::printf("dyadra %s\n", DY::GameVersion());
        return 0;
    }
    DY::SetCurrentCommandLine(commandLine);
    DY::InstallGraphicsHooks(commandLine);

    if (!VOREN::ChangeToGameFolder(DYADRA_DATA_DIR)) return 1;
    VOREN::HideConsoleWindow();
    VOREN::VNWindow::iconFiles = {"resources/Icon_256.png", "resources/Icon_48.png", "resources/Icon_32.png"};
    DY::InstallCloseRequestHandler();
    return VOREN::RunApplication(&VOREN::ChangeScene<DY::DYSplashScene>);
}
