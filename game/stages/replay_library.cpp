// Saving and pruning the replays folder, and gathering a whole game.
#include "game/stages/replay_library.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "game/data/settings_location.hpp"
#include "game/gameplay/run.hpp"
#include "game/stages/replay_session.hpp"

namespace DY {
namespace {

// Turns finished stage recordings into files and thins out the folder they go to. A replay
// arriving through the sink is first shown to one shared recorder, which gathers consecutive
// stages, and is then written on its own; when it completes a game, a second file follows. A
// successful write ends in a prune that lists the folder again from disk, so between saves only
// the recorder's stages are held in memory.
const char* DifficultyName(int d) { return d == 0 ? "easy" : d == 2 ? "hard" : "normal"; }

bool Cleared(const DYReplayRecord& r) { return !r.stages.empty() && r.stages.back().cleared; }

// Better: cleared, then a higher score, then fewer frames.
bool Better(const DYReplayRecord& a, const DYReplayRecord& b) {
    if (Cleared(a) != Cleared(b)) return Cleared(a);
    if (a.Score() != b.Score()) return a.Score() > b.Score();
    return a.Frames() < b.Frames();
}

// Keeps the union of the newest files and the best per stage and difficulty. With 25 readable
// replays, all of one stage and difficulty, and the best in 23rd place, 21 stay and 4 go.
void Prune(const std::string& folder) {
    std::vector<DYReplayListing> all = ListReplays(folder);
    // The loops below read record without testing it, so this has to come first.
    std::erase_if(all, [](const DYReplayListing& r) { return !r.record; }); // never removed: kept for a look
    std::set<std::string> keep;
    for (std::size_t i = 0; i < all.size() && i < kReplaysKept; ++i) keep.insert(all[i].path);
    // Stage 0: the whole game.
    std::map<std::pair<int, int>, const DYReplayListing*> best;
    for (const DYReplayListing& r : all) {
        const int stage = r.record->wholeGame ? 0 : r.record->stages.front().stage;
        const auto key = std::make_pair(stage, r.record->Difficulty());
        auto it = best.find(key);
        // The list runs newest first and only a strictly better run takes the place, so of two
        // equal runs the newer one stays.
        if (it == best.end() || Better(*r.record, *it->second->record)) best[key] = &r;
    }
    for (const auto& [key, r] : best) keep.insert(r->path);
    for (const DYReplayListing& r : all) {
        if (keep.count(r.path)) continue;
        std::error_code error;
        std::filesystem::remove(r.path, error);
    }
}

DYGameRecorder gameOfPlay;

} // namespace

std::optional<DYReplayRecord> DYGameRecorder::Add(const DYReplay& stage, bool practice) {
    if (practice) {
        stages.clear();
        return std::nullopt;
    }
    // Stage 1 begins a new game whatever was gathered before.
    if (stage.stage == 1) {
        stages.assign(1, stage);
    } else if (!stages.empty() && stages.back().stage == stage.stage && stages.back().difficulty == stage.difficulty) {
        stages.back() = stage;
    } else if (!stages.empty() && stages.back().stage + 1 == stage.stage &&
               stages.back().difficulty == stage.difficulty) {
        stages.push_back(stage);
    } else {
        stages.clear();
        return std::nullopt;
    }
    // A lost stage 3 stays gathered, so a retry can replace it and still complete the game: 1, 2,
    // 3 lost, 3 won gives a game of three stages.
    if (stage.stage != 3 || !stage.cleared) return std::nullopt;
    DYReplayRecord game;
    game.wholeGame = true;
    game.stages = std::move(stages);
    // A moved-from vector has no promised contents; the next game needs an empty one.
    stages.clear();
    return game;
}

std::string ReplayFolder() {
    const std::filesystem::path settings(SettingsFilePath());
    return (settings.parent_path() / "replays").string();
}

void SaveReplaysOfPlay() {
    SetReplaySink([](DYReplay&& replay) {
        const std::string folder = ReplayFolder();
        // Add copies the stage, so it must run before the next line moves the replay away.
        std::optional<DYReplayRecord> game = gameOfPlay.Add(replay, ThisRun().practice);
        SaveReplay(folder, DYReplayRecord(std::move(replay)));
        if (game) SaveReplay(folder, *game);
    });
}

std::string SaveReplay(const std::string& folder, const DYReplayRecord& record) {
    if (record.stages.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::printf("Replay not saved: %s cannot be made (%s)\n", folder.c_str(), error.message().c_str());
        return {};
    }
    const std::time_t when = static_cast<std::time_t>(record.RecordedAt());
    std::tm parts{};
#ifdef _WIN32
    // UTC, so the name does not depend on the time zone; the two calls take their arguments in
    // opposite order.
    gmtime_s(&parts, &when);
#else
    gmtime_r(&when, &parts);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    const std::string what = record.wholeGame ? "game" : "stage" + std::to_string(record.stages.front().stage);
    std::string base = folder + "/" + what + "-" + DifficultyName(record.Difficulty()) + "-" + stamp;
    std::string path = base + ".dyreplay";
    // Two saves in one second share a base: the second gets -2, the third -3, so neither takes the
    // name of the first.
    for (int n = 2; std::filesystem::exists(path, error); ++n) path = base + "-" + std::to_string(n) + ".dyreplay";
    std::string why;
    if (!WriteReplayFile(path, record, &why)) {
        std::printf("Replay not saved: %s\n", why.c_str());
        return {};
    }
    Prune(folder);
    return path;
}

std::vector<DYReplayListing> ListReplays(const std::string& folder) {
    std::vector<DYReplayListing> list;
    std::error_code error;
    // Stepped by hand: a folder that goes away while it is read ends the
    // list instead of throwing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        if (entry.path().extension() != ".dyreplay") continue;
        DYReplayDecoded read = ReadReplayFile(entry.path().string());
        DYReplayListing item{entry.path().string(), std::move(read.record), std::move(read.error)};
        list.push_back(std::move(item));
    }
    std::stable_sort(list.begin(), list.end(), [](const DYReplayListing& a, const DYReplayListing& b) {
        if (a.record.has_value() != b.record.has_value()) return a.record.has_value();
        if (a.record && a.record->RecordedAt() != b.record->RecordedAt())
            return a.record->RecordedAt() > b.record->RecordedAt();
        // Directory order is unspecified, so the path settles ties and gives the same list each
        // time.
        return a.record ? a.path > b.path : a.path < b.path;
    });
    return list;
}

} // namespace DY
