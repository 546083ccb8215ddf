// Runs the play scenes (stages and cutscenes) headless in the real frame
// loop: the frame driver (fixed clock step, key and focus events delivered
// at the frame's event poll) on an engine reset to its start-up state, with
// the audio system on its silent output and its per-frame update and the
// trails in the loop as in the game.
//
//     DYStageDriver driver;
//     auto& stage = driver.Start<DY::DYGameScene>();   // Load and Init
//     driver.Tap(GLFW_KEY_ESCAPE);                      // delivered next frame
//     driver.Frames(60);
//     EXPECT_TRUE(driver.Requested<DY::DYLoseScene>());
//
// No renderer runs, so the scenes make no batches and run everything else.
// The driver owns the engine's process-wide state while it lives; one at a
// time.
#pragma once

#include "engine/app/scene_manager.hpp"
#include "support/frame_driver.hpp"

namespace DYTest {

// The engine as the program starts it, audio on the silent output; put
// back and audio shut down again when it goes.
struct DYHeadlessEngine {
    DYHeadlessEngine();
    ~DYHeadlessEngine();
    DYHeadlessEngine(const DYHeadlessEngine&) = delete;
    DYHeadlessEngine& operator=(const DYHeadlessEngine&) = delete;
};

class DYStageDriver : private DYHeadlessEngine, public DYFrameDriver {
public:
    DYStageDriver();
    // The current scene is freed and unloaded first.
    ~DYStageDriver();

    // Requests scene T and runs the frame that builds it.
    template <class T>
    T& Start() {
        VOREN::ChangeScene<T>();
        Frame();
        return *Current<T>();
    }
    // The current scene if it is a T.
    template <class T>
    T* Current() const {
        return dynamic_cast<T*>(VOREN::VNSceneManager::currentScene.get());
    }
    // A switch to T waits for the next frame.
    template <class T>
    bool Requested() const {
        return VOREN::VNSceneManager::sceneChangePending && VOREN::VNSceneManager::nextSceneID == VOREN::SceneID<T>();
    }
    bool SwitchPending() const { return VOREN::VNSceneManager::sceneChangePending; }
};

} // namespace DYTest
