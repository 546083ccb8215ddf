// Entry point of Dyadra: find resources/ beside the executable, hide the
// console, then hand over to the engine with the splash as the first scene.
#include "engine/app/application.hpp"
#include "engine/app/platform.hpp"
#include "game/ui/splash_scene.hpp"

int main() {
    VOREN::ChangeToExecutableDirectory(); // on failure the message is out; resources will say what is missing
    VOREN::HideConsoleWindow();
    return VOREN::RunApplication(&VOREN::ChangeScene<DY::DYSplashScene>);
}
