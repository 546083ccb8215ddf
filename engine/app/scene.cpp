// The Unload steps shared by the scenes.
#include "engine/app/scene.hpp"

#include "engine/app/engine_systems.hpp"
#include "engine/app/input.hpp"

namespace VOREN {

// Scene teardown runs through hooks that are skipped while unset, then swaps in a default input
// handler so that the departing scene's own one receives no further events.
void VNScene::Unload() { CommonSceneUnload(); }

void CommonSceneUnload() {
    if (serviceHooks.emptyRendererLists) serviceHooks.emptyRendererLists();
    if (serviceHooks.stopAllChannels) serviceHooks.stopAllChannels();
    SetDefaultInputHandler();
}

void MenuSceneUnload() {
    if (serviceHooks.emptyRendererLists) serviceHooks.emptyRendererLists();
    SetDefaultInputHandler();
}

} // namespace VOREN
