// Entry point of Dyadra: read the command line, find the game folder (the
// one holding resources/: beside the executable, or the installed data
// folder), hide the console, then hand over to the engine with the splash
// as the first scene.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/app/application.hpp"
#include "engine/app/game_folder.hpp"
#include "engine/app/platform.hpp"
#include "engine/app/window.hpp"
#include "game/data/command_line.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/stages/replay_library.hpp"
#include "game/stages/replay_session.hpp"
#include "game/stages/replay_verify.hpp"
#include "game/ui/close_request.hpp"
#include "game/ui/graphics_hooks.hpp"

namespace {

DY::DYReplayRecord replayToWatch;

// The first scene when a replay is to be watched: its stage, or the main
// menu with one line when this game cannot play it.
void WatchFirst() {
    std::string why;
    if (!DY::WatchReplay(replayToWatch, why)) {
        std::printf("Replay not played: %s\n", why.c_str());
        DY::SceneFlow::ToMainMenu();
    }
}

} // namespace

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
    // Named from where the game was started, read after the move to the game folder.
    const std::string replayToVerify =
        commandLine.verifyReplay.empty() ? std::string() : std::filesystem::absolute(commandLine.verifyReplay).string();
    if (!commandLine.watchReplay.empty()) {
        DY::DYReplayDecoded read = DY::ReadReplayFile(commandLine.watchReplay);
        if (!read.record) {
            std::fprintf(stderr, "dyadra: %s\n", read.error.c_str());
            return 2;
        }
        replayToWatch = std::move(*read.record);
    }
    DY::InstallGraphicsHooks(commandLine);

    if (!VOREN::ChangeToGameFolder(DYADRA_DATA_DIR)) return 1;
    if (!replayToVerify.empty()) return DY::VerifyReplayCommand(replayToVerify);
    DY::SaveReplaysOfPlay();
    VOREN::HideConsoleWindow();
    VOREN::VNWindow::iconFiles = {"resources/Icon_256.png", "resources/Icon_48.png", "resources/Icon_32.png"};
    DY::InstallCloseRequestHandler();
    if (!commandLine.watchReplay.empty()) return VOREN::RunApplication(&WatchFirst);
    return VOREN::RunApplication(&DY::SceneFlow::ToSplash);
}
