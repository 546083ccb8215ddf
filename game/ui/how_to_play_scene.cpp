// The how-to-play page.
#include "game/ui/how_to_play_scene.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/scene_manager.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/app/gamepad.hpp"
#include "game/batches/background_batch.hpp"
#include "game/batches/text_batch.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/ui/controls_page.hpp"
#include "game/ui/scene_batches.hpp"

using namespace VOREN;

namespace DY {

namespace {

// Places on the page picture (1944 x 1134, drawn 3.6 x 2.1 wide-to-high
// around the centre) in world units.
vec2 OnPage(float px, float py) { return vec2((px / 1944.0f - 0.5f) * 3.6f, (0.5f - py / 1134.0f) * 2.1f); }
constexpr float kPagePixel = 3.6f / 1944.0f;

struct Cap {
    DYAction action;
    float x, y, width; // the empty cap's centre and width on the page, in its pixels
};
// The caps the keyless page leaves empty, and the rows' pad column.
constexpr Cap kCaps[] = {
    {DYAction::SteerUp, 230, 318, 62},        {DYAction::SteerLeft, 160, 388, 62},
    {DYAction::SteerDown, 230, 388, 62},      {DYAction::SteerRight, 300, 388, 62},
    {DYAction::SwitchPolarity, 230, 490, 62}, {DYAction::Fire, 230, 580, 220},
    {DYAction::RadialBurst, 230, 670, 62},    {DYAction::BlackHole, 230, 760, 62},
};
struct PadRow {
    DYAction action;
    float y;
};
constexpr PadRow kPadRows[] = {{DYAction::SwitchPolarity, 490},
                               {DYAction::Fire, 580},
                               {DYAction::RadialBurst, 670},
                               {DYAction::BlackHole, 760},
                               {DYAction::Pause, 835}};

bool AnyPadConnected() {
    for (const VNGamepadState& pad : VNGamepadInput::last)
        if (pad.connected) return true;
    return false;
}

} // namespace

bool DYHowToPlayScene::ShowsBindings() { return LiveBindings() != DYBindings::Defaults() || AnyPadConnected(); }

void DYHowToPlayScene::Load() {
    VNWindow::SetWindowFocusPtr(this);
    pictureBatch = AddSceneRenderBatch<DYBackgroundBatch>(std::vector<std::string>{"resources/HowToPlay.png",
                                                                                   "resources/HowToPlay_Keyless.png",
                                                                                   "resources/HowToPlay_Score.png"},
                                                          false);
    text = AddSceneRenderBatch<DYTextBatch>();
    picture.Transform().SetPosition(0.0f, 0.0f, 0.0f);
    picture.Transform().SetScale(3.6f, 2.1f);
    DYActionState back;
    back.Set(DYAction::Back);
    escapeInputHandler =
        std::make_shared<DYPageInputHandler>(std::vector<int>{GLFW_KEY_ESCAPE}, std::vector<int>{}, back);
    inputHandler = escapeInputHandler;
}

void DYPageInputHandler::OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    if (action == GLFW_PRESS) {
        if (key == GLFW_KEY_RIGHT || key == GLFW_KEY_SPACE || key == GLFW_KEY_ENTER) ++turn;
        if (key == GLFW_KEY_LEFT) --turn;
    }
    DYSkipInputHandler::OnKey(window, key, scancode, action, mods);
}

void DYHowToPlayScene::Update(float) {
    page = std::clamp(page + escapeInputHandler->turn, 0, kPageCount - 1);
    escapeInputHandler->turn = 0;
    // Held now, or pressed and released since the last frame.
    if (escapeInputHandler->TakePress() || AnyHeld({GLFW_KEY_ESCAPE}, {}, escapeInputHandler->actions))
        SceneFlow::ToMainMenu();

    // The designed page while the designed keys are in force and no pad is
    // plugged in; otherwise its keyless twin with the keys in force on it.
    // The score page is the third picture.
    if (page == 1) {
        picture.Sprite().textureIndex = 2.0f;
        return;
    }
    const bool bindings = ShowsBindings() && text != nullptr;
    picture.Sprite().textureIndex = bindings ? 1.0f : 0.0f;
    if (bindings) DrawBindings();
}

void DYHowToPlayScene::DrawBindings() {
    DYTextStyle cap;
    cap.align = DYTextAlign::Centre;
    cap.depth = 0.5f;
    cap.glow = 0.35f;
    for (const Cap& c : kCaps) {
        const std::string name = KeyDisplayName(LiveBindings()[c.action].key);
        // As large as on the designed caps, smaller where a long name needs it.
        const float room = (c.width - 14.0f) * kPagePixel;
        cap.height = 0.05f;
        const float wide = text->Measure(name, cap.height);
        if (wide > room) cap.height *= room / wide;
        text->AddCentred(name, OnPage(c.x, c.y), cap);
    }
    if (!AnyPadConnected()) return;

    DYTextStyle pad;
    pad.align = DYTextAlign::Right;
    pad.depth = 0.5f;
    pad.height = 0.042f;
    pad.colour = vec4(0.62f, 0.78f, 1.0f, 1.0f);
    text->AddCentred("PAD", OnPage(915, 252), pad);
    text->AddCentred("D-pad, stick", OnPage(915, 352), pad);
    for (const PadRow& row : kPadRows)
        text->AddCentred(PadButtonDisplayName(LiveBindings()[row.action].padButton), OnPage(915, row.y), pad);
}

void DYHowToPlayScene::Unload() { MenuSceneUnload(); }

void DYHowToPlayScene::OnWindowFocus(int focused) { audioSystem.SetPaused(focused == 0); }

} // namespace DY
