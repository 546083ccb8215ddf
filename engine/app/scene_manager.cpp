// The scene manager's state and the switch itself.
#include "engine/app/scene_manager.hpp"

#include "engine/app/engine_systems.hpp"
#include "engine/app/scene_callbacks.hpp"
#include "engine/ecs/collision.hpp"
#include "engine/ecs/registry.hpp"

namespace VOREN {

// A scene is recorded twice, as an id and as a factory, and a switch has to keep both records in
// step. The ids shift in PerformSceneChange; the factories shift in ChangeScene, or are swapped
// there on a return. A factory works by filling currentScene, which is then loaded and
// initialised.
std::unique_ptr<VNScene> VNSceneManager::currentScene;
std::uint32_t VNSceneManager::currentSceneID = NoSceneID;
std::uint32_t VNSceneManager::previousSceneID = NoSceneID;
std::uint32_t VNSceneManager::nextSceneID = NoSceneID;
bool VNSceneManager::sceneChangePending = false;
bool VNSceneManager::returnToPrevious = false;
SceneFactory VNSceneManager::nextSceneFactory = &VNSceneManager::NoScene;
SceneFactory VNSceneManager::previousSceneFactory = &VNSceneManager::NoScene;

std::uint32_t NextSceneID() {
    static std::uint32_t counter = 0;
    return counter++;
}

// Leaves currentScene as it is, so after a teardown it stays empty and Load and Init are skipped.
void VNSceneManager::NoScene() {}

void ReturnToPreviousScene() {
    VNSceneManager::nextSceneID = VNSceneManager::previousSceneID;
    VNSceneManager::sceneChangePending = true;
    VNSceneManager::returnToPrevious = true;
}

namespace {
// The scene's focus and pad handlers point at it; they must not outlive it.
void DeleteCurrentScene() {
    VNSceneManager::currentScene.reset();
    VNSceneCallbacks::Clear();
}
} // namespace

void VNSceneManager::PerformSceneChange() {
    sceneChangePending = false;

    if (nextSceneID == currentSceneID) {
        // Restart: the scene object, its entities and batches stay.
        nextSceneID = NoSceneID;
        returnToPrevious = false;
        if (currentScene) {
            currentScene->Free();
            currentScene->Init();
        }
        return;
    }

    if (currentScene) {
        currentScene->Free();
        currentScene->Unload();
        DeleteCurrentScene();
        // The pools are emptied after the scene object is gone, so its Free, Unload and destructor
        // still find their entities.
        ResetEntityStore();
        collisionSystem.ResetLayerPositions();
    }

    if (returnToPrevious) {
        previousSceneFactory();
        // After A to B, previous is A and next is B. Returning makes A, and the swap leaves next
        // as A and previous as B, so another return leads to B.
        std::swap(previousSceneFactory, nextSceneFactory);
        returnToPrevious = false;
    } else {
        nextSceneFactory();
    }
    previousSceneID = currentSceneID;
    currentSceneID = nextSceneID;
    nextSceneID = NoSceneID;

    if (currentScene) {
        if (serviceHooks.sceneLoading) serviceHooks.sceneLoading(false);
        currentScene->Load();
        currentScene->Init();
        if (serviceHooks.sceneLoading) serviceHooks.sceneLoading(true);
    }
}

void VNSceneManager::DestroyCurrentScene() {
    if (!currentScene) return;
    currentScene->Free();
    currentScene->Unload();
    DeleteCurrentScene();
}

// Unlike DestroyCurrentScene, this drops the scene without calling Free or Unload.
void VNSceneManager::Reset() {
    currentScene.reset();
    VNSceneCallbacks::Clear();
    currentSceneID = previousSceneID = nextSceneID = NoSceneID;
    sceneChangePending = returnToPrevious = false;
    nextSceneFactory = previousSceneFactory = &NoScene;
}

} // namespace VOREN
