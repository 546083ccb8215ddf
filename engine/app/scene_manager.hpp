// Scene switching.
//
// A request (ChangeScene<T>, ReturnToPreviousScene) only records what is
// wanted; the frame loop performs it at the start of the next frame, before
// the clock is read and before any system runs. Leaving a scene empties
// every component pool, restarts entity ids and resets the collision layer
// ranges; the first switch and a restart do none of that.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/app/scene.hpp"

namespace VOREN {

using SceneFactory = void (*)();

inline constexpr std::uint32_t NoSceneID = 0xFFFFFFFFu;

std::uint32_t NextSceneID(); // separate from the component type counter

// T's id, fixed on the first call for T (the first scene requested is 0).
template <typename T>
std::uint32_t SceneID() {
    static const std::uint32_t id = NextSceneID();
    return id;
}

class VNSceneManager {
public:
    static std::unique_ptr<VNScene> currentScene;
    static std::uint32_t currentSceneID;
    static std::uint32_t previousSceneID;
    static std::uint32_t nextSceneID;
    static bool sceneChangePending;
    static bool returnToPrevious;
    static SceneFactory nextSceneFactory;     // after a switch: makes the current scene
    static SceneFactory previousSceneFactory; // after a switch: makes the previous scene

    // Performs the pending request (frame step 2).
    static void PerformSceneChange();

    // Free, Unload and destroy the current scene, if any (program exit).
    static void DestroyCurrentScene();

    // The manager's start-up state, with no scene (tests, restart of the engine).
    static void Reset();

    static void NoScene(); // the factory that makes nothing
};

// Makes a T, value-initialised, as the current scene.
template <typename T>
void MakeScene() {
    VNSceneManager::currentScene.reset(new T());
}

// Requests scene T for the next frame. Requesting the current scene does
// nothing; a later request in the same frame wins.
template <typename T>
void ChangeScene() {
    const std::uint32_t id = SceneID<T>();
    if (id == VNSceneManager::currentSceneID) return;
    VNSceneManager::previousSceneFactory = VNSceneManager::nextSceneFactory;
    VNSceneManager::nextSceneFactory = &MakeScene<T>;
    VNSceneManager::nextSceneID = id;
    VNSceneManager::sceneChangePending = true;
    // A retry requested earlier in this frame is overridden, not mixed in.
    VNSceneManager::returnToPrevious = false;
}

// Requests the scene that was current before this one, made fresh (the lose
// scene's retry).
void ReturnToPreviousScene();

} // namespace VOREN
