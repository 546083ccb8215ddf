// GenerateArt: draws every picture of the catalog and writes the PNG files,
// spread over worker threads (PNG encoding dominates the run time).
#include "art/art.hpp"

#include "art/catalog.hpp"
#include "art/registry.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace assetgen {
namespace art {
namespace {

// The function-local static is built on the first call and shared afterwards, so the Drawer
// pointers that FindDrawer and GenerateArt take into it stay valid while the program runs.
const Registry& AllDrawers() {
    static const Registry registry = [] {
        Registry r;
        RegisterShips(r);
        RegisterBoss(r);
        RegisterPowerups(r);
        RegisterInterface(r);
        RegisterBackgrounds(r);
        RegisterPages(r);
        return r;
    }();
    return registry;
}

} // namespace

// Scans for an exact name match and returns null when there is none. The pointer leads into the
// static registry, so the caller must not delete it.
const Drawer* FindDrawer(std::string_view file) {
    for (const auto& e : AllDrawers())
        if (e.file == file) return &e.draw;
    return nullptr;
}

} // namespace art

bool GenerateArt(const std::filesystem::path& resourceDir, unsigned threads) {
    using namespace art;
    const Registry& registry = AllDrawers();
    // PNG compression is the largest part of the run time; a lighter zlib
    // effort costs a few percent of file size.
    stbi_write_png_compression_level = 5;

    // Indexing by name also exposes duplicates: emplace leaves the first entry in place and
    // returns false for the second.
    std::map<std::string_view, const Drawer*> byName;
    for (const auto& e : registry) {
        if (!byName.emplace(e.file, &e.draw).second) {
            std::fprintf(stderr, "assetgen: two drawers for %.*s\n", static_cast<int>(e.file.size()), e.file.data());
            return false;
        }
    }
    struct Job {
        const CatalogImage* image;
        const Drawer* draw;
    };
    std::vector<Job> jobs;
    // A development aid: ASSETGEN_ONLY=substring redraws only matching files.
    const char* only = std::getenv("ASSETGEN_ONLY");
    for (const auto& image : kImages) {
        auto it = byName.find(image.file);
        if (it == byName.end()) {
            std::fprintf(stderr, "assetgen: no drawer for %.*s\n", static_cast<int>(image.file.size()),
                         image.file.data());
            return false;
        }
        byName.erase(it->first);
        // The filter comes after the lookup, so a missing drawer is still an error when only a few
        // files are redrawn.
        if (only && image.file.find(only) == std::string_view::npos) continue;
        jobs.push_back({&image, it->second});
    }
    if (!byName.empty()) {
        const auto& extra = byName.begin()->first;
        std::fprintf(stderr, "assetgen: drawer for unknown picture %.*s\n", static_cast<int>(extra.size()),
                     extra.data());
        return false;
    }
    // Largest first, so no thread is left with a big page at the end.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        // Compares pixel areas; the stable sort keeps catalog order among pictures of equal size.
        return a.image->canvas.width * a.image->canvas.height > b.image->canvas.width * b.image->canvas.height;
    });

    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex reportMutex;
    auto worker = [&] {
        // The atomic increment hands each index to one thread only, and a thread stops at its
        // first index past the end.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            // Drawers run on several threads at once, so they must not change shared state without
            // locking.
            std::unique_ptr<Picture> pic = (*job.draw)(job.image->canvas);
            // An empty string means success, both here and after WritePng.
            std::string error;
            const std::string path = (resourceDir / std::string(job.image->file)).string();
            if (!pic) {
                error = "drawing failed for " + path;
            } else if (pic->PixelWidth() != job.image->canvas.width || pic->PixelHeight() != job.image->canvas.height) {
                error = "drawn at the wrong size: " + path;
            } else {
                pic->WritePng(path, error);
            }
            if (!error.empty()) {
                std::lock_guard lock(reportMutex);
                std::fprintf(stderr, "assetgen: %s\n", error.c_str());
                // A failure is recorded but does not stop the remaining jobs.
                ok = false;
            }
        }
    };
    // At least one worker and no more than one per job: 0 threads gives 1, and 16 threads with 3
    // jobs gives 3.
    const unsigned count = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(jobs.size())));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: a count of 4 creates three threads.
    for (unsigned t = 1; t < count; ++t) pool.emplace_back(worker);
    worker();
    // The workers hold references to locals of this function, so they must finish before it
    // returns.
    for (auto& t : pool) t.join();
    return ok;
}

} // namespace assetgen
