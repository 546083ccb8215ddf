// The scene interface. A scene is one screen of the game; exactly one exists
// at a time, owned by the scene manager.
//
// Load creates what lives as long as the scene (batches, entities, sounds,
// handlers, the focus handler); Init sets up the run state and runs again on
// a restart; Free undoes run-time changes before the scene is left or
// restarted; Unload releases what the scene registered with engine-wide
// services. Entities need no release: the manager empties every pool when
// the scene is left.
#pragma once

namespace VOREN {

class VNScene {
public:
    virtual ~VNScene() = default;
    virtual void Load() = 0;
    virtual void Init() {}
    virtual void Update(float dt) = 0;
    virtual void Draw() {}
    virtual void Free() {}
    virtual void Unload();
};

// Empties the renderer's lists, stops every audio channel and puts the
// default input handler back. VNScene::Unload does this.
void CommonSceneUnload();

// The menus' Unload: like the common one but the channels keep playing, so
// menu music runs on from one menu screen to the next.
void MenuSceneUnload();

} // namespace VOREN
