// dyadra_timing_probe: the game's own start-up, scenes and frame loop in one
// process, with clocks around them, for scripts/bench. It starts exactly as
// the game does (same first scene, same systems, a real window), then asks
// for each scene it knows in turn and runs it for a number of frames.
//
// Usage: dyadra_timing_probe [frames-per-scene]   (under an X server)
// Prints "key value" lines on standard output:
//   gl_renderer TEXT       the GL renderer and version
//   window_ms N            process start -> window and GL context up
//   first_frame_ms N       process start -> the first scene's first frame presented
//   scene NAME             then, for that scene:
//     load_ms N            the frame that switches to it (Load, Init, first draw)
//     frame_median_ms N    the following frames
//     frame_max_ms N       the slowest of them (a hitch after loading shows here)
//     renderer_cpu_ms N    median main-thread CPU of the renderer's Update
//     draws N              GL draw calls in its last frame
//     dispatches N         GL compute dispatches in its last frame
//     peak_rss_mb N        the process's peak resident memory so far
//     rss_mb N             its resident memory after the scene's frames
//     heap_used_mb N       the allocator's bytes handed out (arenas and blocks mapped alone)
//     heap_free_mb N       the bytes it holds free
//   scene_missing NAME     a scene this build does not have yet
// The scenes: first (the splash), menu (the main menu), stage1 to stage3,
// then menu_again, the main menu once more after stage 3.
// DYADRA_PROBE_KEEP_SCENE_MEMORY=1 keeps what a left scene leaves behind
// (decoded pictures, its sounds), for a comparison in one build.
// DYADRA_PROBE_QUALITY=full|high|medium|low draws at that preset (default full);
// DYADRA_PROBE_SMAPS=DIR writes /proc/self/smaps after each scene as DIR/NAME.smaps
// (where the resident memory is); DYADRA_PROBE_TRIM=1 also trims the heap after
// each scene and reports rss_trimmed_mb; DYADRA_PROBE_LAST=NAME ends the process
// right after that scene, without tearing anything down (for a heap profiler's
// list of what is still held, e.g. under heaptrack).
#include <epoxy/gl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/app/frame.hpp"
#include "engine/app/platform.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/render/render_quality.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/splash_scene.hpp"
#include "support/render_test_batches.hpp"

#if __has_include("game/flow/scene_flow.hpp")
#include "game/flow/scene_flow.hpp"
#define DYADRA_PROBE_HAS_SCENE_FLOW 1
#elif __has_include("game/ui/play_entry.hpp")
#include "game/ui/play_entry.hpp"
#define DYADRA_PROBE_HAS_PLAY_ENTRY 1
#endif
#if __has_include("game/stages/game_scene.hpp")
#include "game/stages/game_scene.hpp"
#include "game/stages/game_scene3.hpp"
#define DYADRA_PROBE_HAS_STAGES 1
#endif

namespace {

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds since this process started (the kernel's start time, 10 ms steps).
double SinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22 (starttime) counts from after the ")" that closes the name.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {}
    const double start = std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return Seconds(CLOCK_BOOTTIME) - start;
}

double PeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0.0, resident = 0.0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Report(const char* key, double value) { std::printf("  %s %.3f\n", key, value); }

// The allocator's own count: bytes handed out (arenas and blocks mapped
// alone) against bytes it holds free, which are resident once touched.
void ReportHeap() {
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    Report("heap_used_mb", static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0));
    Report("heap_free_mb", static_cast<double>(info.fordblks) / (1024.0 * 1024.0));
    if (const char* trim = std::getenv("DYADRA_PROBE_TRIM"); trim != nullptr && *trim == '1') {
        malloc_trim(0);
        Report("rss_trimmed_mb", ResidentMB());
    }
#endif
}

// Presents are where a frame ends: their times give the frame times.
std::vector<double> presents;
void (*gamePresent)() = nullptr;
void TimedPresent() {
    if (gamePresent) gamePresent();
    presents.push_back(Seconds(CLOCK_MONOTONIC));
}

// The renderer, with its main-thread CPU time taken around each Update.
class TimedRenderer : public VOREN::VNSystem {
public:
    VOREN::VNSystem* renderer = nullptr;
    std::vector<double> cpu;
    void Init() override { renderer->Init(); }
    void Update(float dt) override {
        const double t0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        renderer->Update(dt);
        cpu.push_back(Seconds(CLOCK_THREAD_CPUTIME_ID) - t0);
    }
    void Shutdown() override { renderer->Shutdown(); }
};
TimedRenderer timedRenderer;

struct ProbeScene {
    const char* name;
    bool (*request)(); // false: this build does not have the scene
};

const ProbeScene kScenes[] =
    {
        {"menu",
         [] {
    VOREN::ChangeScene<DY::DYMainMenuScene>();
    return true;
         }},
        {"stage1",
         [] {
#if defined(DYADRA_PROBE_HAS_SCENE_FLOW)
    return DY::SceneFlow::ToStage(1);
#elif defined(DYADRA_PROBE_HAS_PLAY_ENTRY)
    return DY::RequestFirstStage();
#else
    return false;
#endif
         }},
                 {"stage2",
                  [] {
#if defined(DYADRA_PROBE_HAS_STAGES)
    VOREN::ChangeScene<DY::DYGameScene2>();
    return true;
#else
    return false;
#endif
                  }},
    {"stage3",
     [] {
#if defined(DYADRA_PROBE_HAS_STAGES)
    VOREN::ChangeScene<DY::DYGameScene3>();
    return true;
#else
    return false;
#endif
     }},
    {"menu_again",
     [] {
    VOREN::ChangeScene<DY::DYMainMenuScene>();
    return true;
     }},
    };


// Runs `frames` frames of the current scene after the frame that switched to
// it, and reports them.
void RunScene(const char* name, int frames, bool firstScene) {
    std::printf("scene %s\n", name);
    presents.clear();
    timedRenderer.cpu.clear();
    const double before = Seconds(CLOCK_MONOTONIC);
    VOREN::RunFrame(); // the switch happens at the start of this frame
    if (!firstScene) Report("load_ms", (presents.back() - before) * 1e3);
    std::vector<double> frameTimes;
    int draws = 0, dispatches = 0;
    for (int f = 0; f < frames; ++f) {
        const bool last = f == frames - 1;
        if (last) {
            DYTest::DrawCallCounter counter;
            VOREN::RunFrame();
            draws = DYTest::DrawCallCounter::draws;
            dispatches = DYTest::DrawCallCounter::dispatches;
        } else {
            VOREN::RunFrame();
        }
        frameTimes.push_back(presents.back() - presents[presents.size() - 2]);
    }
    std::vector<double> steadyCpu(timedRenderer.cpu.begin() + 1, timedRenderer.cpu.end());
    Report("frame_median_ms", Median(frameTimes) * 1e3);
    Report("frame_max_ms", *std::max_element(frameTimes.begin(), frameTimes.end()) * 1e3);
    Report("renderer_cpu_ms", Median(steadyCpu) * 1e3);
    Report("draws", draws);
    Report("dispatches", dispatches);
    Report("peak_rss_mb", PeakResidentMB());
    Report("rss_mb", ResidentMB());
    ReportHeap();
    if (const char* dir = std::getenv("DYADRA_PROBE_SMAPS")) {
        std::ifstream in("/proc/self/smaps");
        std::ofstream out(std::string(dir) + "/" + name + ".smaps");
        out << in.rdbuf();
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    // A developer's count: garbage gives the least.
    // NOLINTNEXTLINE(cert-err34-c)
    const int frames = argc > 1 ? std::max(2, std::atoi(argv[1])) : 60;
    VOREN::ChangeToExecutableDirectory();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (const char* q = std::getenv("DYADRA_PROBE_QUALITY"); q != nullptr && *q != '\0') {
        const std::string name = q;
        const VOREN::VNBloomKind bloom = name == "full" ? VOREN::VNBloomKind::Full : VOREN::VNBloomKind::Chain;
        const float scale = name == "medium" ? 0.75f : name == "low" ? 0.5f : 1.0f;
        VOREN::SetRenderQuality({bloom, scale});
        std::printf("quality %s\n", name.c_str());
    }

    if (!VOREN::StartUp(&VOREN::ChangeScene<DY::DYSplashScene>)) return 1;
    std::printf("window_ms %.1f\n", SinceProcessStart() * 1e3);
    std::printf("gl_renderer %s, %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    gamePresent = VOREN::platformHooks.presentFrame;
    VOREN::platformHooks.presentFrame = &TimedPresent;
    timedRenderer.renderer = VOREN::engineSystems.renderer;
    VOREN::engineSystems.renderer = &timedRenderer;

    if (const char* keep = std::getenv("DYADRA_PROBE_KEEP_SCENE_MEMORY"); keep != nullptr && *keep == '1')
        VOREN::serviceHooks.sceneLoading = nullptr;

    VOREN::RunFrame();
    std::printf("first_frame_ms %.1f\n", SinceProcessStart() * 1e3);
    RunScene("first", frames, true);

    for (const ProbeScene& scene : kScenes) {
        if (!scene.request()) {
            std::printf("scene_missing %s\n", scene.name);
            continue;
        }
        RunScene(scene.name, frames, false);
        if (const char* last = std::getenv("DYADRA_PROBE_LAST"); last != nullptr && std::string(last) == scene.name)
            _exit(0);
    }
    VOREN::engineSystems.renderer = timedRenderer.renderer;
    VOREN::Shutdown();
    return 0;
}
