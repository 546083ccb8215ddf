// The Replays screen.
#include "game/ui/replays_scene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/app/scene_manager.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/batches/background_batch.hpp"
#include "game/batches/text_batch.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/gameplay/difficulty.hpp"
#include "game/stages/replay_session.hpp"
#include "game/ui/scene_batches.hpp"
#include "game/ui/score_hud.hpp"

using namespace VOREN;

namespace DY {
namespace {

// Lists the saved replays and starts the one the player picks. The input handler only records
// requests (a row offset, a choice, a wish to leave); Update consumes and resets them, keeps the
// selection and scroll position in range, and rebuilds the screen's text through Draw. Load must
// run before Update, because it creates the handler that Update dereferences without a check.
// lastChosen is static, so it outlives the scene and lets the next Load select the same replay
// again.
std::string LocalDate(std::int64_t seconds) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm parts{};
#ifdef _WIN32
    // The two platforms take the arguments in opposite order and report failure differently: a
    // non-zero error number here, a null pointer in the POSIX branch. Both fill the local parts
    // instead of the shared buffer std::localtime uses.
    if (localtime_s(&parts, &when) != 0) return "?";
#else
    if (localtime_r(&when, &parts) == nullptr) return "?";
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

// Rounds to whole seconds before splitting, so 59.6 becomes 60 and prints 1:00, not 0:60. NaN,
// infinite, zero and negative lengths print 0:00; the finite test has to come before llround,
// which has no defined result for NaN or infinity. Minutes do not roll over into hours: 3725
// seconds prints 62:05.
std::string Length(double seconds) {
    const long long s = std::isfinite(seconds) && seconds > 0.0 ? std::llround(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

} // namespace

// Holds a path, not a row number, because each Load reads the folder again and a replay may then
// stand in another row.
std::string DYReplaysScene::lastChosen;

DYReplayRow DescribeReplay(const DYReplayListing& listing) {
    DYReplayRow row;
    // Without a record only two columns are filled: the file name borrows the difficulty column,
    // and score, date and length stay empty strings.
    if (!listing.record) {
        row.stage = "UNREADABLE";
        row.difficulty = std::filesystem::path(listing.path).filename().string();
        return row;
    }
    const DYReplayRecord& r = *listing.record;
    // Only a record that is not a whole game reaches front(), which is undefined on an empty
    // vector, so such a record must hold at least one stage.
    row.stage = r.wholeGame ? "WHOLE GAME" : "STAGE " + std::to_string(r.stages.front().stage);
    row.difficulty = DifficultyNumbers(static_cast<DYDifficulty>(r.Difficulty())).name;
    row.score = FormatScore(r.Score());
    row.date = LocalDate(r.RecordedAt());
    row.length = Length(r.Seconds());
    return row;
}

// Adds to move instead of setting it, so several key events between two updates count together:
// down, down, up leaves +1.
void DYReplaysInputHandler::OnAction(DYAction action, int glfwAction) {
    if (glfwAction == GLFW_RELEASE) return;
    if (action == DYAction::SteerUp) --move;
    if (action == DYAction::SteerDown) ++move;
    // Key repeats stop here. Steering above accepts them so that a held key keeps moving, while
    // Confirm and Back need a fresh press.
    if (glfwAction != GLFW_PRESS) return;
    if (action == DYAction::Confirm) choose = true;
    if (action == DYAction::Back) leave = true;
}

// Returns true only when it has used the key, that is for a press or repeat of the two page keys.
// A page may ask for rows past either end of the list; Update clamps the result.
bool DYReplaysInputHandler::OnRawKey(int key, int glfwAction) {
    if (glfwAction == GLFW_RELEASE) return false;
    if (key == GLFW_KEY_PAGE_UP) move -= DYReplaysScene::kRowsShown;
    else if (key == GLFW_KEY_PAGE_DOWN) move += DYReplaysScene::kRowsShown;
    else return false;
    return true;
}

void DYReplaysScene::Load() {
    VNWindow::SetWindowFocusPtr(this);
    // This is the first batch the scene registers, which is why the layers below name batch 0.
    // Without a renderer both batch pointers are null, and Draw tests textBatch for that.
    backgroundBatch = AddSceneRenderBatch<DYBackgroundBatch>(
        std::vector<std::string>{"resources/BG_S1_Sky.png", "resources/BG_S1_MG01.png", "resources/BG_S1_FG.png"},
        true);
    textBatch = AddSceneRenderBatch<DYTextBatch>();
    for (int i = 0; i < 3; ++i) {
        DYBackground& layer = backgrounds[i];
        layer.Renderable().batches.assign(1, 0u);
        layer.Sprite().textureIndex = static_cast<float>(i);
        // The depths come out as -2.0, -1.99 and -1.98, so no two layers share one.
        layer.Transform().SetPosition(0.0f, 0.0f, static_cast<float>(i) * 0.01f - 2.0f);
    }
    replays = ListReplays(ReplayFolder());
    std::printf("Replays: %zu in %s\n", replays.size(), ReplayFolder().c_str());
    for (const DYReplayListing& r : replays)
        if (!r.record) std::printf("Replay unreadable: %s\n", r.error.c_str());
    // If the remembered file is no longer listed, selected stays as it was. top is not set here;
    // the first Update scrolls to the selection: with 15 replays and row 14 selected, top goes
    // from 0 to 5.
    for (std::size_t i = 0; i < replays.size(); ++i)
        if (replays[i].path == lastChosen) selected = static_cast<int>(i);
    note = TakeReplayWatchNote();
    keys = std::make_shared<DYReplaysInputHandler>();
    // Both pointers share one handler: inputHandler is the scene's own, and keys keeps the
    // concrete type so that Update can read the requests.
    inputHandler = keys;
}

// Needs selected to be a valid index, which holds because Update clamps it before calling.
void DYReplaysScene::Choose() {
    if (replays.empty()) return;
    const DYReplayListing& chosen = replays[static_cast<std::size_t>(selected)];
    // Stored before the checks that can fail, so an unreadable or refused replay is also the one
    // selected next time.
    lastChosen = chosen.path;
    if (!chosen.record) {
        note = "UNREADABLE: " + chosen.error;
        return;
    }
    std::string why;
    // ToReplays is passed along as the way back to this screen once watching ends. On failure the
    // scene stays and why supplies the reason shown in the note.
    if (!WatchReplay(*chosen.record, why, &SceneFlow::ToReplays)) {
        note = "CANNOT BE PLAYED: " + why;
        std::printf("Replay not played: %s: %s\n", chosen.path.c_str(), why.c_str());
        return;
    }
    std::printf("Watching %s\n", chosen.path.c_str());
}

void DYReplaysScene::Update(float) {
    if (keys->leave) {
        keys->leave = false;
        SceneFlow::ToMainMenu();
    }
    const int count = static_cast<int>(replays.size());
    // An empty list must skip the clamps: count - 1 would be -1, and std::clamp is undefined when
    // the upper bound lies below the lower.
    if (count > 0) {
        selected = std::clamp(selected + keys->move, 0, count - 1);
        // The selection stays on screen.
        top = std::clamp(top, std::max(0, selected - kRowsShown + 1), selected);
        // Keeps the last page full: with 25 replays top is at most 15, and with ten or fewer it is
        // 0. This cannot push the selection off the page, since selected is at most count - 1.
        top = std::clamp(top, 0, std::max(0, count - kRowsShown));
    }
    // Stands outside the block above so that steps made on an empty list are dropped too, not
    // saved up.
    keys->move = 0;
    if (keys->choose) {
        keys->choose = false;
        Choose();
    }
    // Comes after Choose so that a note set by a failed choice shows in the same update.
    Draw();
}

void DYReplaysScene::Draw() {
    if (!textBatch) return;
    // A slow frame runs several updates before it draws: only the last one's text stays.
    textBatch->Clear();

    DYTextStyle title;
    title.height = 0.11f;
    title.align = DYTextAlign::Centre;
    title.glow = 0.6f;
    title.colour = vec4(0.35f, 0.95f, 1.0f, 1.0f);
    textBatch->Add("REPLAYS", vec2(0.0f, 0.72f), title);

    // The columns: stage and difficulty from the left, the score
    // right-aligned, then the date, and the length right-aligned.
    constexpr float kStageX = -1.2f, kDifficultyX = -0.7f, kScoreX = 0.15f, kDateX = 0.3f, kLengthX = 1.25f;
    DYTextStyle head;
    head.height = 0.045f;
    head.colour = vec4(0.6f, 0.66f, 0.8f, 1.0f);
    head.align = DYTextAlign::Left;
    textBatch->Add("STAGE", vec2(kStageX, 0.52f), head);
    textBatch->Add("DIFFICULTY", vec2(kDifficultyX, 0.52f), head);
    textBatch->Add("DATE", vec2(kDateX, 0.52f), head);
    head.align = DYTextAlign::Right;
    textBatch->Add("SCORE", vec2(kScoreX, 0.52f), head);
    textBatch->Add("LENGTH", vec2(kLengthX, 0.52f), head);

    DYTextStyle row;
    row.height = 0.055f;
    if (replays.empty()) {
        row.align = DYTextAlign::Centre;
        row.colour = vec4(0.94f, 0.96f, 1.0f, 1.0f);
        textBatch->Add("NO REPLAYS YET", vec2(0.0f, 0.1f), row);
        row.height = 0.04f;
        row.colour = vec4(0.6f, 0.66f, 0.8f, 1.0f);
        textBatch->Add("EVERY STAGE YOU PLAY IS SAVED HERE", vec2(0.0f, -0.02f), row);
    }
    const int count = static_cast<int>(replays.size());
    for (int i = top; i < count && i < top + kRowsShown; ++i) {
        const DYReplayListing& r = replays[static_cast<std::size_t>(i)];
        const DYReplayRow text = DescribeReplay(r);
        // Rows step down by 0.09 from 0.4, so the tenth sits at -0.41 and the position line, one
        // step further, at -0.5, clear of the key hints at -0.68.
        const float y = 0.4f - 0.09f * static_cast<float>(i - top);
        const bool lit = i == selected;
        row.glow = lit ? 0.6f : 0.0f;
        // Unreadable wins over selected: such a row stays red when chosen, and only its glow and
        // the marker at its left show the selection.
        row.colour = !r.record ? vec4(1.0f, 0.45f, 0.4f, 1.0f)
                     : lit     ? vec4(0.0f, 1.0f, 1.0f, 1.0f)
                               : vec4(0.94f, 0.96f, 1.0f, 1.0f);
        row.align = DYTextAlign::Left;
        if (lit) textBatch->Add("\xE2\x86\x92", vec2(kStageX - 0.1f, y), row);
        textBatch->Add(text.stage, vec2(kStageX, y), row);
        textBatch->Add(text.difficulty, vec2(kDifficultyX, y), row);
        textBatch->Add(text.date, vec2(kDateX, y), row);
        row.align = DYTextAlign::Right;
        textBatch->Add(text.score, vec2(kScoreX, y), row);
        textBatch->Add(text.length, vec2(kLengthX, y), row);
    }

    DYTextStyle hint;
    hint.height = 0.04f;
    hint.align = DYTextAlign::Centre;
    hint.colour = vec4(0.6f, 0.66f, 0.8f, 1.0f);
    if (count > kRowsShown) {
        // top counts from zero, so one is added for display: top 5 of 25 replays reads as 6 to 15
        // OF 25. The leading and trailing markers appear only while rows are hidden on that side,
        // and two spaces take their place otherwise.
        const std::string more = std::string(top > 0 ? "\xE2\x86\x91 " : "  ") + std::to_string(top + 1) +
                                 "\xE2\x80\x93" + std::to_string(std::min(count, top + kRowsShown)) + " OF " +
                                 std::to_string(count) + (top + kRowsShown < count ? " \xE2\x86\x93" : "  ");
        textBatch->Add(more, vec2(0.0f, 0.4f - 0.09f * kRowsShown), hint);
    }
    textBatch->Add("UP / DOWN: CHOOSE     ENTER: WATCH     ESC: BACK", vec2(0.0f, -0.68f), hint);
    if (!note.empty()) {
        DYTextStyle warn = hint;
        warn.colour = vec4(1.0f, 0.6f, 0.35f, 1.0f);
        textBatch->Add(note, vec2(0.0f, -0.78f), warn);
    }
}

void DYReplaysScene::Unload() { MenuSceneUnload(); }

// GLFW reports 0 when the window loses focus, so the audio pauses then and resumes when focus
// returns.
void DYReplaysScene::OnWindowFocus(int focused) { audioSystem.SetPaused(focused == 0); }

} // namespace DY
