// How picture families hand their drawers to the generator: each family file
// registers one drawer per PNG name it owns.
#pragma once

#include "art/picture.hpp"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace assetgen::art {

using Drawer = std::function<std::unique_ptr<Picture>(CanvasSize)>;

struct DrawerEntry {
    std::string_view file;
    Drawer draw;
};

using Registry = std::vector<DrawerEntry>;

// The drawer of one catalog picture, for pages that show a sprite; null if
// the name is unknown.
const Drawer* FindDrawer(std::string_view file);

void RegisterShips(Registry& r); // player, enemies, bullets, missile, shield, wrecks
void RegisterBoss(Registry& r);
void RegisterPowerups(Registry& r);    // pick-ups, black hole, key prompts
void RegisterInterface(Registry& r);   // buttons, cursor, labels, prompts, panels, banners, overlays, logo
void RegisterBackgrounds(Registry& r); // the three stages' layers and the crash site
void RegisterPages(Registry& r);       // splash, credits, how to play, lose, to be continued

} // namespace assetgen::art
