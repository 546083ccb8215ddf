// dyadra_heap_probe: preloaded into a sanitizer build of the game by the
// soak, it writes the game's live heap every half second. Under
// AddressSanitizer the resident size says little about the game's own
// memory: the sanitizer's allocator holds freed memory back (quarantine,
// per-thread caches) and grows while the live heap stays flat. Its own
// count of the bytes in use is the figure that shows a leak.
//
//   LD_PRELOAD="<libasan> <this>" DYADRA_HEAP_LOG=FILE dyadra
//   FILE: one line per sample, "<ms since start> <live bytes> <heap bytes>"
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <thread>

// The sanitizer runtime's own counters (its public allocator interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" std::size_t __sanitizer_get_heap_size();

namespace {

__attribute__((constructor)) void StartHeapProbe() {
    const char* path = std::getenv("DYADRA_HEAP_LOG");
    if (path == nullptr || *path == '\0') return;
    std::FILE* log = std::fopen(path, "w");
    if (log == nullptr) return;
    std::thread([log] {
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            std::fprintf(log, "%lld %zu %zu\n", static_cast<long long>(ms), __sanitizer_get_current_allocated_bytes(),
                         __sanitizer_get_heap_size());
            std::fflush(log);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }).detach();
}

} // namespace
