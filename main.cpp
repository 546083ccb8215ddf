// Entry point of Dyadra: read the command line, find resources/ beside the
// executable, hide the console, then hand over to the engine with the splash
// as the first scene.
#include <cstdio>

#include "engine/app/application.hpp"
#include "engine/app/platform.hpp"
#include "game/data/command_line.hpp"
#include "game/ui/graphics_hooks.hpp"
#include "game/ui/splash_scene.hpp"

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

    VOREN::ChangeToExecutableDirectory(); // on failure the message is out; resources will say what is missing
    VOREN::HideConsoleWindow();
    return VOREN::RunApplication(&VOREN::ChangeScene<DY::DYSplashScene>);
}
