// Saving and pruning the replays folder.
#include "game/stages/replay_library.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "game/data/settings_location.hpp"
#include "game/stages/replay_session.hpp"

namespace DY {
namespace {

const char* DifficultyName(int d) { return d == 0 ? "easy" : d == 2 ? "hard" : "normal"; }

// Better: cleared, then a higher score, then fewer frames.
bool Better(const DYReplay& a, const DYReplay& b) {
    if (a.cleared != b.cleared) return a.cleared;
    if (a.score != b.score) return a.score > b.score;
    return a.frames.size() < b.frames.size();
}

void Prune(const std::string& folder) {
    std::vector<DYReplayListing> all = ListReplays(folder);
    std::set<std::string> keep;
    for (std::size_t i = 0; i < all.size() && i < kReplaysKept; ++i) keep.insert(all[i].path);
    std::map<std::pair<int, int>, const DYReplayListing*> best;
    for (const DYReplayListing& r : all) {
        const auto key = std::make_pair(int(r.replay.stage), int(r.replay.difficulty));
        auto it = best.find(key);
        if (it == best.end() || Better(r.replay, it->second->replay)) best[key] = &r;
    }
    for (const auto& [key, r] : best) keep.insert(r->path);
    for (const DYReplayListing& r : all) {
        if (keep.count(r.path)) continue;
        std::error_code error;
        std::filesystem::remove(r.path, error);
    }
}

} // namespace

std::string ReplayFolder() {
    const std::filesystem::path settings(SettingsFilePath());
    return (settings.parent_path() / "replays").string();
}

void SaveReplaysOfPlay() {
    SetReplaySink([](DYReplay&& replay) { SaveReplay(ReplayFolder(), replay); });
}

std::string SaveReplay(const std::string& folder, const DYReplay& replay) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::printf("Replay not saved: %s cannot be made (%s)\n", folder.c_str(), error.message().c_str());
        return {};
    }
    const std::time_t when = static_cast<std::time_t>(replay.recordedAt);
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &when);
#else
    gmtime_r(&when, &parts);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    std::string base = folder + "/stage" + std::to_string(replay.stage) + "-" + DifficultyName(replay.difficulty) + "-" + stamp;
    std::string path = base + ".dyreplay";
    for (int n = 2; std::filesystem::exists(path, error); ++n) path = base + "-" + std::to_string(n) + ".dyreplay";
    std::string why;
    if (!WriteReplayFile(path, replay, &why)) {
        std::printf("Replay not saved: %s\n", why.c_str());
        return {};
    }
    Prune(folder);
    return path;
}

std::vector<DYReplayListing> ListReplays(const std::string& folder) {
    std::vector<DYReplayListing> list;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".dyreplay") continue;
        DYReplayDecoded read = ReadReplayFile(entry.path().string());
        if (!read.replay) continue;
        DYReplayListing item{entry.path().string(), std::move(*read.replay)};
        list.push_back(std::move(item));
    }
    std::stable_sort(list.begin(), list.end(), [](const DYReplayListing& a, const DYReplayListing& b) {
        if (a.replay.recordedAt != b.replay.recordedAt) return a.replay.recordedAt > b.replay.recordedAt;
        return a.path > b.path;
    });
    return list;
}

} // namespace DY
