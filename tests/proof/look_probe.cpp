// dyadra_look_probe: what each render quality costs and how far its picture
// is from the full-quality one, on the game's own frames, for scripts/bench.
// It starts the game as the game starts itself, then in the main menu, in
// stage 1 and in stage 3 with the boss out draws the same moment once per
// quality into an off-screen 1920 x 1080 target and compares each picture
// with the Full one; in stage 3 it also runs the real frame loop for a while
// at each quality and times the presented frames.
//
// Usage: dyadra_look_probe [frames-per-quality] [directory for the pictures]
// Prints "key value" lines:
//   look SCENE QUALITY mad M ssim S     difference from Full (mean absolute
//                                      difference per channel, 0..255; SSIM)
//   frame QUALITY median_ms M p99_ms P fps F frames N
#include <epoxy/gl.h>
#include <time.h>

#include <cxxabi.h>

#include <algorithm>
#include <map>
#include <typeinfo>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/app/frame.hpp"
#include "engine/app/platform.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/render/render_quality.hpp"
#include "engine/render/renderer.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/stages/game_scene3.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "support/gl_context.hpp"

namespace {

struct Quality {
    const char* name;
    VOREN::VNRenderQuality quality;
};
// The graphics presets' numbers.
const Quality kQualities[] = {
    {"full", {VOREN::VNBloomKind::Full, 1.0f}},
    {"high", {VOREN::VNBloomKind::Chain, 1.0f}},
    {"medium", {VOREN::VNBloomKind::Chain, 0.75f}},
    {"low", {VOREN::VNBloomKind::Chain, 0.5f}},
};

// Stage 3 with the boss let out at once.
class BossStage : public DY::DYGameScene3 {
public:
    using DY::DYGameScene3::ReleaseBoss;
};

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of every thread of the process (the software renderer's included):
// what a part of the frame costs, less hostage to a busy machine than the wall clock.
double ProcessCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::vector<double> presents;
void (*gamePresent)() = nullptr;
void TimedPresent() {
    if (gamePresent) gamePresent();
    glFinish(); // the frame is done when its pixels are, not when it is queued
    presents.push_back(Now());
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) VOREN::RunFrame();
}

// Luminance-free, per channel: mean absolute difference and the mean SSIM of
// 8 x 8 windows stepped by 4 texels.
struct Difference {
    double mad = 0.0, ssim = 0.0;
};
Difference Compare(const std::vector<DYTest::RGBA8>& a, const std::vector<DYTest::RGBA8>& b, int w, int h) {
    Difference d;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
    d.mad = sum / (3.0 * static_cast<double>(a.size()));
    const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    double ssimSum = 0.0;
    long windows = 0;
    auto channel = [](const DYTest::RGBA8& p, int c) { return c == 0 ? p.r : c == 1 ? p.g : p.b; };
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y + 8 <= h; y += 4)
            for (int x = 0; x + 8 <= w; x += 4) {
                double ma = 0, mb = 0, va = 0, vb = 0, cov = 0;
                for (int j = 0; j < 8; ++j)
                    for (int i = 0; i < 8; ++i) {
                        const std::size_t k = static_cast<std::size_t>(y + j) * w + (x + i);
                        ma += channel(a[k], c);
                        mb += channel(b[k], c);
                    }
                ma /= 64;
                mb /= 64;
                for (int j = 0; j < 8; ++j)
                    for (int i = 0; i < 8; ++i) {
                        const std::size_t k = static_cast<std::size_t>(y + j) * w + (x + i);
                        const double da = channel(a[k], c) - ma, db = channel(b[k], c) - mb;
                        va += da * da;
                        vb += db * db;
                        cov += da * db;
                    }
                va /= 63;
                vb /= 63;
                cov /= 63;
                ssimSum += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
                ++windows;
            }
    d.ssim = ssimSum / static_cast<double>(windows);
    return d;
}

// The current moment drawn once per quality (no time passes between them).
void Look(const char* scene, const std::string& pictures) {
    auto& renderer = VOREN::rendererSystem;
    DYTest::TestTarget target(renderer.width, renderer.height);
    const VOREN::VNRenderQuality before = VOREN::CurrentRenderQuality();
    std::vector<DYTest::RGBA8> full;
    for (const Quality& q : kQualities) {
        VOREN::SetRenderQuality(q.quality);
        renderer.SetOutputTarget(target.framebuffer, target.width, target.height);
        renderer.Update(0.0f);
        renderer.SetOutputTarget(0, 0, 0);
        const auto pixels = target.Read();
        if (!pictures.empty())
            DYTest::WritePNG(pictures + "/" + scene + "-" + q.name + ".png", target.width, target.height, pixels);
        if (full.empty()) {
            full = pixels;
            continue;
        }
        const Difference d = Compare(full, pixels, target.width, target.height);
        std::printf("look %s %s mad %.3f ssim %.4f\n", scene, q.name, d.mad, d.ssim);
    }
    VOREN::SetRenderQuality(before);
}

void Time(const Quality& q, int frames) {
    VOREN::SetRenderQuality(q.quality);
    Frames(2); // the targets are remade in the first
    presents.clear();
    presents.push_back(Now());
    Frames(frames);
    std::vector<double> times;
    for (std::size_t i = 1; i < presents.size(); ++i) times.push_back(presents[i] - presents[i - 1]);
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double p99 = times[std::min(times.size() - 1, static_cast<std::size_t>(std::ceil(times.size() * 0.99)) - 1)];
    std::printf("frame %s median_ms %.2f p99_ms %.2f fps %.2f frames %zu\n", q.name, median * 1e3, p99 * 1e3,
                1.0 / median, times.size());
}

// Shapes of the chain tried against Full on the current moment (tuning).
void Tune(const char* scene) {
    auto& renderer = VOREN::rendererSystem;
    DYTest::TestTarget target(renderer.width, renderer.height);
    auto draw = [&](const VOREN::VNRenderQuality& q) {
        VOREN::SetRenderQuality(q);
        renderer.SetOutputTarget(target.framebuffer, target.width, target.height);
        renderer.Update(0.0f);
        renderer.SetOutputTarget(0, 0, 0);
        return target.Read();
    };
    const auto full = draw(kQualities[0].quality);
    std::vector<VOREN::VNBloomChainShape> shapes;
    const char* shapeList = std::getenv("DYADRA_TUNE_SHAPES"); // "w1,w2,w3,w4,w5,radius,output level;..."
    for (std::string rest = shapeList ? shapeList : ""; !rest.empty();) {
        const std::size_t end = rest.find(';');
        const std::string one = rest.substr(0, end);
        rest = end == std::string::npos ? "" : rest.substr(end + 1);
        VOREN::VNBloomChainShape shape;
        float v[7] = {0, 0, 0, 0, 0, 1, 1};
        // A developer's tuning line: what is not a number keeps its default.
        // NOLINTNEXTLINE(cert-err34-c)
        std::sscanf(one.c_str(), "%f,%f,%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
        for (int k = 1; k <= 5; ++k) shape.weights[static_cast<std::size_t>(k)] = v[k - 1];
        shape.radius = v[5];
        shape.outputLevel = static_cast<int>(v[6]);
        shapes.push_back(shape);
    }
    const VOREN::VNBloomChainShape tuned = VOREN::BloomChainShape();
    for (const auto& shape : shapes) {
        VOREN::SetBloomChainShape(shape);
        draw(kQualities[0].quality); // the next chain is made with the shape
        const auto high = draw(kQualities[1].quality);
        const Difference d = Compare(full, high, target.width, target.height);
        std::printf("tune %s", scene);
        for (int k = 1; k <= 5; ++k) std::printf(" %.3f", shape.weights[static_cast<std::size_t>(k)]);
        std::printf(" r %.2f out %d mad %.3f ssim %.4f\n", shape.radius, shape.outputLevel, d.mad, d.ssim);
    }
    VOREN::SetBloomChainShape(tuned);
}

std::string Demangled(const char* name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && text ? text : name;
    std::free(text);
    return result;
}

// Where one frame of the renderer goes: its steps done one at a time, each
// waited for, in the order Update does them (the current moment, no time
// passing). Prints "part QUALITY CPU_MS WALL_MS NAME" lines, medians of
// `frames` frames.
void Breakdown(const Quality& q, int frames) {
    auto& r = VOREN::rendererSystem;
    VOREN::SetRenderQuality(q.quality);
    DYTest::TestTarget target(r.width, r.height);
    r.SetOutputTarget(target.framebuffer, target.width, target.height);
    r.Update(0.0f); // targets made, camera block written
    std::map<std::string, std::vector<double>> parts, wall;
    std::vector<std::string> order;
    double wallMark = 0.0;
    auto mark = [&](double& t, const std::string& name) {
        glFinish();
        const double now = ProcessCpu(), wallNow = Now();
        if (parts.find(name) == parts.end()) order.push_back(name);
        parts[name].push_back((now - t) * 1e3);
        wall[name].push_back((wallNow - wallMark) * 1e3);
        t = now;
        wallMark = wallNow;
    };
    for (int f = 0; f < frames; ++f) {
        glFinish();
        double t = ProcessCpu();
        const double start = t, wallStart = Now();
        wallMark = wallStart;
        glUseProgram(0);
        glBindProgramPipeline(r.pipeline->id);
        glUseProgramStages(r.pipeline->id, GL_ALL_SHADER_BITS, 0);
        r.cameraBuffer.buffer->BindBase();
        glBindFramebuffer(GL_FRAMEBUFFER, r.bloom->sceneFramebuffer.id);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glViewport(0, 0, r.bloom->width, r.bloom->height);
        const GLenum targets[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, targets);
        mark(t, "clear the scene targets");
        r.quadVertexArray->Bind();
        r.quadVertexArray->BindVertexBuffer(*r.quadVertices);
        for (auto& batch : r.computeBatches) {
            batch->Render(r.pipeline->id, *r.quadElements, *r.cameraBuffer.buffer);
            glUseProgramStages(r.pipeline->id, GL_ALL_SHADER_BITS, 0);
        }
        VOREN::VNVertexArray::Unbind();
        mark(t, "particles");
        r.Collect();
        for (const std::uint8_t index : r.drawOrder) {
            if (index >= r.renderBatches.size()) continue;
            VOREN::VNRenderingBatch& batch = *r.renderBatches[index];
            if (batch.instanceCount == 0) continue;
            batch.Render(r.pipeline->id, *r.cameraBuffer.buffer);
            batch.instanceCount = 0;
            glUseProgramStages(r.pipeline->id, GL_ALL_SHADER_BITS, 0);
            mark(t, Demangled(typeid(batch).name()) + " #" + std::to_string(index));
        }
        r.bloom->Blur(r.pipeline->id);
        mark(t, "bloom blur");
        r.bloom->Composite(r.pipeline->id, target.framebuffer, target.width, target.height);
        mark(t, "composite");
        double total = start;
        wallMark = wallStart;
        mark(total, "whole frame");
    }
    glBindProgramPipeline(0);
    r.SetOutputTarget(0, 0, 0);
    for (const std::string& name : order) {
        auto v = parts[name], w = wall[name];
        if (v.empty()) continue;
        std::sort(v.begin(), v.end());
        std::sort(w.begin(), w.end());
        std::printf("part %s %.2f %.2f %s\n", q.name, v[v.size() / 2], w[w.size() / 2], name.c_str());
    }
}

// The moments compared are reached in whole steps of 1/60 s, whatever a
// frame takes here: a slow frame would otherwise run catch-up steps, and
// how far the stage had come (how many bullets are out, where the boss is)
// would change from run to run with the machine's load.
double steppedNow = 0.0;
double SteppedClock() { return steppedNow += 1.0 / 60.0; }

} // namespace

int main(int argc, char** argv) {
    const bool tune = argc > 1 && std::string(argv[1]) == "tune";
    // "time LIST": only the stage 3 frame times of the named qualities and
    // where their frames go (profiling).
    const bool timeOnly = argc > 2 && std::string(argv[1]) == "time";
    // A developer's count: garbage gives the least.
    // NOLINTNEXTLINE(cert-err34-c)
    const int frames = argc > 1 && !tune && !timeOnly ? std::max(3, std::atoi(argv[1])) : 30;
    const std::string pictures = argc > 2 && !timeOnly ? argv[2] : "";
    VOREN::ChangeToExecutableDirectory();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Getting to each moment is played at the cheapest quality.
    const Quality& low = kQualities[3];
    VOREN::SetRenderQuality(low.quality);
    if (!VOREN::StartUp(&VOREN::ChangeScene<DY::DYMainMenuScene>)) return 1;
    gamePresent = VOREN::platformHooks.presentFrame;
    VOREN::platformHooks.presentFrame = &TimedPresent;

    if (timeOnly) {
        VOREN::ChangeScene<BossStage>();
        Frames(2);
        static_cast<BossStage*>(VOREN::VNSceneManager::currentScene.get())->ReleaseBoss();
        Frames(240);
        for (const Quality& q : kQualities)
            if (std::string(argv[2]).find(q.name) != std::string::npos) {
                Breakdown(q, 5);
                Time(q, q.quality.bloom == VOREN::VNBloomKind::Full ? std::max(3, frames / 6) : frames);
            }
        VOREN::Shutdown();
        return 0;
    }
    double (*realClock)() = VOREN::platformHooks.readClock;
    steppedNow = realClock ? realClock() : 0.0;
    VOREN::platformHooks.readClock = &SteppedClock;
    Frames(90); // the title lights up
    if (tune) Tune("menu");
    else Look("menu", pictures);

    DY::SceneFlow::ToStage(1);
    Frames(300); // the first wave is in
    if (tune) Tune("stage1");
    else Look("stage1", pictures);

    VOREN::ChangeScene<BossStage>();
    Frames(2);
    static_cast<BossStage*>(VOREN::VNSceneManager::currentScene.get())->ReleaseBoss();
    Frames(240); // the boss has come in and fires
    if (tune) {
        Tune("stage3");
        VOREN::Shutdown();
        return 0;
    }
    Look("stage3", pictures);
    VOREN::platformHooks.readClock = realClock;

    // Full last: its frames are slow, and how many it runs matters least.
    for (int i = 3; i >= 0; --i) Time(kQualities[i], i == 0 ? std::max(3, frames / 6) : frames);
    VOREN::Shutdown();
    return 0;
}
