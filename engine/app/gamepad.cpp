// Gamepad polling, the playing pad, its button events, the mappings file.
#include "engine/app/gamepad.hpp"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/app/input.hpp"
#include "engine/io/file_io.hpp"

namespace VOREN {

// Turns polled pad state into events by comparing each poll with the one before. PollGamepads
// takes a snapshot of the slots, reports connection changes against last, settles which pad plays,
// then sends that pad's differences from held through Dispatch to the current input handler.
// IsPadButtonDown answers from the same held array, so its answers change when a poll runs and not
// in between. An override replaces the snapshot at its source, leaving the rest of the path the
// same for tests.
int VNGamepadInput::activePad = -1;
std::array<bool, kPadButtonCount> VNGamepadInput::held{};
VNGamepadSlots VNGamepadInput::last{};

namespace {

const VNGamepadSlots* padOverride = nullptr;

VNGamepadSlots ReadSlots() {
    if (padOverride) return *padOverride;
    VNGamepadSlots slots{};
    for (int jid = 0; jid <= GLFW_JOYSTICK_LAST; ++jid) {
        GLFWgamepadstate state;
        // A joystick without a mapping is no gamepad: it cannot be read
        // button by button in a layout we know, so it is left alone.
        if (!glfwJoystickIsGamepad(jid) || !glfwGetGamepadState(jid, &state)) continue;
        // Slots skipped above keep their default state, so a joystick without a mapping looks just
        // like an empty slot to the rest of the poll.
        VNGamepadState& pad = slots[static_cast<std::size_t>(jid)];
        pad.connected = true;
        for (std::size_t b = 0; b < pad.buttons.size(); ++b) pad.buttons[b] = state.buttons[b] == GLFW_PRESS;
        for (std::size_t a = 0; a < pad.axes.size(); ++a) pad.axes[a] = state.axes[a];
    }
    return slots;
}

std::array<bool, kPadButtonCount> HeldButtons(const VNGamepadState& pad) {
    std::array<bool, kPadButtonCount> held{};
    if (!pad.connected) return held;
    for (std::size_t b = 0; b < pad.buttons.size(); ++b) held[b] = pad.buttons[b];
    const std::array<bool, 4> stick =
        StickButtons(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X], pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
    // Relies on StickButtons returning up, right, down, left in the same order as the constants
    // from kStickUp on; changing one order means changing the other.
    for (int d = 0; d < 4; ++d) held[static_cast<std::size_t>(kStickUp + d)] = stick[static_cast<std::size_t>(d)];
    return held;
}

// Looks at real buttons and leaves the stick out, so a pad whose stick rests off centre does not
// become the playing pad by itself.
bool AnyButton(const VNGamepadState& pad) {
    if (!pad.connected) return false;
    for (const bool b : pad.buttons)
        if (b) return true;
    return false;
}

void Dispatch(int button, bool down) {
    // Kept alive for the call, as with the key events.
    if (inputEventGate && !inputEventGate(kPadButtonEvent, down ? GLFW_PRESS : GLFW_RELEASE)) return;
    if (std::shared_ptr<VNInputHandler> h = inputHandler) h->OnGamepadButton(button, down ? GLFW_PRESS : GLFW_RELEASE);
}

} // namespace

std::array<bool, 4> StickButtons(float x, float y) {
    std::array<bool, 4> out{};
    if (!std::isfinite(x) || !std::isfinite(y)) return out;
    const float length = std::sqrt(x * x + y * y);
    // Also keeps a centred stick from being judged by direction, where length and reach would both
    // be near 0.
    if (length < kStickDeadZone) return out;
    // cos(67.5 degrees): each direction covers three of the eight sectors.
    const float reach = 0.3827f * length;
    // Up is negative y, hence the sign. A push to (0.6, -0.6) has length 0.85 and reach 0.32, so
    // up and right are both held; (0.9, -0.2) has reach 0.35 and holds right alone.
    out[0] = -y > reach;
    out[1] = x > reach;
    out[2] = y > reach;
    out[3] = -x > reach;
    return out;
}

void VNGamepadInput::Reset() {
    activePad = -1;
    held = {};
    last = {};
}

void PollGamepads() {
    const VNGamepadSlots now = ReadSlots();
    for (std::size_t jid = 0; jid < now.size(); ++jid) {
        if (now[jid].connected == VNGamepadInput::last[jid].connected) continue;
        if (VNGamepadInput::connectionCallback) {
            auto callback = VNGamepadInput::connectionCallback; // may replace itself
            // A refused change is not offered again at the next poll, because last takes the new
            // state below either way.
            if (inputEventGate && !inputEventGate(kPadConnectionEvent, now[jid].connected ? 1 : 0)) continue;
            if (inputEventObserver) inputEventObserver(kPadConnectionEvent, now[jid].connected ? 1 : 0);
            callback(static_cast<int>(jid), now[jid].connected);
        }
    }
    // Stored after the loop, so a connection callback that reads last still finds the previous
    // poll's state.
    VNGamepadInput::last = now;

    // A reference, so the assignments below change the shared activePad itself.
    int& active = VNGamepadInput::activePad;
    if (active >= 0 && !now[static_cast<std::size_t>(active)].connected) {
        // Unplugged while held: what it held is let go.
        for (int b = 0; b < kPadButtonCount; ++b)
            if (VNGamepadInput::held[static_cast<std::size_t>(b)]) Dispatch(b, false);
        VNGamepadInput::held = {};
        active = -1;
    }
    // Also reached right after an unplug, so another pad with a button down can take over within
    // the same poll. If several press at once, the lowest slot wins.
    if (active < 0) {
        for (std::size_t jid = 0; jid < now.size() && active < 0; ++jid)
            if (AnyButton(now[jid])) active = static_cast<int>(jid);
        if (active < 0) return;
    }

    // For a newly chosen pad held is all false, so the press that chose it is also delivered as an
    // ordinary button event.
    const std::array<bool, kPadButtonCount> held = HeldButtons(now[static_cast<std::size_t>(active)]);
    for (int b = 0; b < kPadButtonCount; ++b) {
        const std::size_t i = static_cast<std::size_t>(b);
        if (held[i] == VNGamepadInput::held[i]) continue;
        // Recorded before the dispatch, so a handler asking IsPadButtonDown about this button gets
        // the new state, and an event the gate refuses is not sent again next poll.
        VNGamepadInput::held[i] = held[i];
        Dispatch(b, held[i]);
    }
}

bool IsPadButtonDown(int button) {
    // Must come before the cast, which would turn a negative button into a huge index.
    if (button < 0 || button >= kPadButtonCount) return false;
    return VNGamepadInput::held[static_cast<std::size_t>(button)];
}

void SetGamepadOverride(const VNGamepadSlots* state) { padOverride = state; }

bool LoadGamepadMappings(const std::string& path) {
    // Opened once just to tell whether the file can be read, so a missing one returns before
    // anything is parsed or printed.
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (probe == nullptr) return false; // optional: most players never add one
    std::fclose(probe);
    const std::string text = ReadFileToString(path);
    if (text.empty()) return false;
    glfwGetError(nullptr); // an older error must not be blamed on this file
    const bool taken = glfwUpdateGamepadMappings(text.c_str()) == GLFW_TRUE;
    const char* why = nullptr;
    // GLFW can report success and still leave an error behind for a rejected line, so both are
    // checked: the message then says "some", and "the" when the whole update failed.
    if (glfwGetError(&why) != GLFW_NO_ERROR || !taken)
        std::printf("%s: %s controller mappings were not taken (%s)\n", path.c_str(), taken ? "some" : "the",
                    why ? why : "GLFW gave no reason");
    return taken;
}

} // namespace VOREN
