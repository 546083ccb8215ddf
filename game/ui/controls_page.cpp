// The Controls page: rows, waiting for a key or button, saving, drawing.
#include "game/ui/controls_page.hpp"

#include <cctype>
#include <utility>

#include "engine/app/gamepad.hpp"
#include "engine/render/renderer.hpp"
#include "game/batches/text_batch.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/data/settings.hpp"
#include "game/data/settings_location.hpp"
#include "game/gameplay/action_input.hpp"
#include "game/ui/scene_batches.hpp"

using namespace VOREN;

namespace DY {
namespace {

// Passes key and button events straight to the page, dropping the window, scancode and modifiers.
// It holds a plain pointer, so the page must stay at the same address for as long as this handler
// can be called.
class DYControlsInputHandler final : public VNInputHandler {
public:
    explicit DYControlsInputHandler(DYControlsPage* page) : page(page) {}
    void OnKey(GLFWwindow*, int key, int, int action, int) override { page->OnKey(key, action); }
    void OnGamepadButton(int button, int action) override { page->OnPadButton(button, action); }
    DYControlsPage* page;
};

constexpr float kRowHeight = 0.085f;
constexpr float kFirstRowY = 0.5f;
constexpr float kLabelX = -1.05f, kKeyX = 0.15f, kPadX = 0.75f;
constexpr float kBackdropDepth = 1.9f; // in front of the options underneath, behind the text

const vec4 kPlain{0.82f, 0.86f, 0.92f, 1.0f};
const vec4 kChosen{1.0f, 0.84f, 0.35f, 1.0f};
const vec4 kDim{0.55f, 0.6f, 0.68f, 1.0f};

// "LeftShift" reads "Left Shift".
std::string Spaced(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A space goes in just where a capital follows a small letter, so a run of capitals or a
        // digit stays joined to what precedes it. The casts are needed because isupper and islower
        // are undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        out += name[i];
    }
    return out;
}

} // namespace

// The layout's name wins and is put in capitals. A key without one falls back to its settings-file
// name, spaced out, and a key with neither reads "?".
std::string KeyDisplayName(int key) {
    std::string name = LayoutKeyName(key);
    if (!name.empty()) {
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }
    name = KeyConfigName(key);
    return name.empty() ? std::string("?") : Spaced(name);
}

std::string PadButtonDisplayName(int button) {
    switch (button) {
    case GLFW_GAMEPAD_BUTTON_DPAD_UP: return "D-pad Up";
    case GLFW_GAMEPAD_BUTTON_DPAD_RIGHT: return "D-pad Right";
    case GLFW_GAMEPAD_BUTTON_DPAD_DOWN: return "D-pad Down";
    case GLFW_GAMEPAD_BUTTON_DPAD_LEFT: return "D-pad Left";
    default: break;
    }
    const std::string name = PadButtonConfigName(button);
    return name.empty() ? std::string("?") : name;
}

void DYControlsPage::BuildBatches() {
    backdropBatch = AddSceneRenderBatch<DYUIDialogBatch>(std::vector<std::string>{"resources/Dark_Overlay.png"}, false);
    // The backdrop's slot is the last index in renderBatches, so it has to be taken before the
    // text batch is added below.
    if (backdropBatch != nullptr)
        backdrop.SetBatch(DYBatchSlot{static_cast<std::uint32_t>(rendererSystem.renderBatches.size() - 1)});
    text = AddSceneRenderBatch<DYTextBatch>();
    backdrop.SetLayer(0.0f);
    backdrop.Transform().SetPosition(0.0f, 0.0f, kBackdropDepth);
    backdrop.Transform().SetScale(4.0f, 2.2f);
    backdrop.SetAlpha(0.96f);
    backdrop.SetShown(false);
}

void DYControlsPage::Open(std::shared_ptr<VNInputHandler> returnTo) {
    returnHandler = std::move(returnTo);
    // Built at the first opening and reused afterwards, while the row, the wait and the notice
    // start afresh each time.
    if (handler == nullptr) handler = std::make_shared<DYControlsInputHandler>(this);
    open = true;
    waiting = false;
    selected = 0;
    notice.clear();
    backdrop.SetShown(true);
    inputHandler = handler;
}

void DYControlsPage::Close() {
    open = false;
    waiting = false;
    backdrop.SetShown(false);
    if (text != nullptr) text->Clear();
    // Close can run inside a callback of the page's own handler. The handler member still owns
    // that object, so replacing inputHandler here does not destroy it in mid-call.
    if (returnHandler != nullptr) inputHandler = returnHandler;
}

bool DYControlsPage::TakesFrame(DYMenuButton& controlsButton, std::shared_ptr<VOREN::VNInputHandler> returnHandler,
                                float dt) {
    if (open) {
        Update(dt);
        return true;
    }
    if (controlsButton.State() != Activated) return false;
    // Taking the button out of Activated before opening matters: left as it was, it would open the
    // page again on the first frame after Close. The opening frame queues no text; drawing starts
    // with the next call.
    controlsButton.SetState(Selected);
    Open(std::move(returnHandler));
    return true;
}

void DYControlsPage::Update(float) {
    if (open) Draw();
}

void DYControlsPage::Move(int by) {
    const int n = static_cast<int>(kRowCount);
    // Adding n before the remainder keeps the value from going negative, so the selection wraps:
    // from row 0, a step of -1 gives (0 - 1 + n) % n = n - 1, the Back row.
    selected = static_cast<std::size_t>((static_cast<int>(selected) + by + n) % n);
    notice.clear();
}

void DYControlsPage::Choose() {
    if (selected < kActionCount) {
        waiting = true;
        notice.clear();
    } else if (selected == kResetRow) {
        // A copy, taken before the reset, so that Save can tell which actions really changed.
        const DYBindings before = LiveBindings();
        LiveBindings().Reset();
        Save(before);
        notice = "Every action is back on its default key and button";
    } else {
        Close();
    }
}

void DYControlsPage::OnKey(int key, int action) {
    // Releases and repeats are dropped. Otherwise letting go of the key that chose the row would
    // count as the key being waited for.
    if (!open || action != GLFW_PRESS) return;
    if (waiting) {
        // The wait ends whatever the key turns out to be, so a refused key has to be followed by
        // choosing the row again.
        waiting = false;
        if (key == GLFW_KEY_ESCAPE) return;
        const DYAction a = kAllActions[selected];
        const DYBindings before = LiveBindings();
        if (!LiveBindings().BindKey(a, key)) {
            // Picks the reason for a refusal: a reserved key or one without a settings-file name
            // is the game's own; what remains is a swap that would hand Escape to another action.
            notice = IsReservedKey(key) || KeyConfigName(key).empty()
                         ? KeyDisplayName(key) + " is kept by the game"
                         : KeyDisplayName(key) + " would leave Escape to another action: free it first";
            return;
        }
        Save(before);
        return;
    }
    const DYActionState actions = KeyActions(key, DYInputScreen::Menu);
    if (actions.Has(DYAction::SteerUp)) Move(-1);
    else if (actions.Has(DYAction::SteerDown)) Move(1);
    else if (actions.Has(DYAction::Confirm)) Choose();
    else if (actions.Has(DYAction::Back)) Close();
}

void DYControlsPage::OnPadButton(int button, int action) {
    if (!open || action != GLFW_PRESS) return;
    if (waiting) {
        // Returns before the wait is cleared, so moving the stick leaves the page still waiting.
        // Every button below kStickUp is offered to the binding, including the one that means Back
        // in menus.
        if (button >= kStickUp) return; // the stick steers whatever is bound
        waiting = false;
        const DYBindings before = LiveBindings();
        if (LiveBindings().BindPadButton(kAllActions[selected], button)) Save(before);
        return;
    }
    const DYActionState actions = PadButtonActions(button, DYInputScreen::Menu);
    if (actions.Has(DYAction::SteerUp)) Move(-1);
    else if (actions.Has(DYAction::SteerDown)) Move(1);
    else if (actions.Has(DYAction::Confirm)) Choose();
    else if (actions.Has(DYAction::Back)) Close();
}

// Compares all actions rather than just the selected one, because a swap changes two of them and a
// reset may change many. A failed write sets the notice and the remaining lines are still tried.
void DYControlsPage::Save(const DYBindings& before) {
    const std::string& path = SettingsFilePath();
    for (const DYAction a : kAllActions) {
        if (LiveBindings()[a] == before[a]) continue;
        if (!SaveSettingLine(path, ActionConfigName(a), FormatBinding(LiveBindings()[a]), EngineLiveSettings()))
            notice = "Could not save the controls to " + path + "; they hold until the game ends";
    }
}

void DYControlsPage::Draw() {
    if (text == nullptr) return;
    DYTextStyle title;
    title.height = 0.12f;
    title.align = DYTextAlign::Centre;
    title.glow = 0.6f;
    text->Add("CONTROLS", vec2(0.0f, 0.78f), title);

    DYTextStyle head;
    head.height = 0.05f;
    head.colour = kDim;
    text->Add("ACTION", vec2(kLabelX, kFirstRowY + kRowHeight), head);
    text->Add("KEY", vec2(kKeyX, kFirstRowY + kRowHeight), head);
    text->Add("PAD", vec2(kPadX, kFirstRowY + kRowHeight), head);

    for (std::size_t row = 0; row < kRowCount; ++row) {
        const bool chosen = row == selected;
        DYTextStyle style;
        style.height = 0.06f;
        style.colour = chosen ? kChosen : kPlain;
        style.glow = chosen ? 0.5f : 0.0f;
        // Rows step down from 0.5 by 0.085, so row 1 sits at 0.415. Reset and Back drop a further
        // 0.05, which sets them apart from the actions.
        const float y = kFirstRowY - kRowHeight * static_cast<float>(row) - (row >= kActionCount ? 0.05f : 0.0f);
        if (row == kResetRow) {
            text->Add("Reset to defaults", vec2(kLabelX, y), style);
            continue;
        }
        if (row == kBackRow) {
            text->Add("Back", vec2(kLabelX, y), style);
            continue;
        }
        const DYAction a = kAllActions[row];
        text->Add(ActionLabel(a), vec2(kLabelX, y), style);
        // The prompt starts in the key column and runs on over the pad column, so both names are
        // left out for this row.
        if (chosen && waiting) {
            text->Add("press a key or pad button...", vec2(kKeyX, y), style);
            continue;
        }
        text->Add(KeyDisplayName(LiveBindings()[a].key), vec2(kKeyX, y), style);
        text->Add(PadButtonDisplayName(LiveBindings()[a].padButton), vec2(kPadX, y), style);
    }

    DYTextStyle hint;
    hint.height = 0.05f;
    hint.colour = kDim;
    hint.align = DYTextAlign::Centre;
    if (!notice.empty()) {
        DYTextStyle said = hint;
        said.colour = kChosen;
        text->Add(notice, vec2(0.0f, -0.72f), said);
    }
    text->Add(waiting ? "Escape cancels" : "Enter: change    Escape: back    Left stick also steers",
              vec2(0.0f, -0.85f), hint);
}

} // namespace DY
