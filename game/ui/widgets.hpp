// The interface widget entities every menu is built from: menu buttons and
// the menu cursor (which glide to a target and click), sliders, fading
// dialogs and pictures, the title logo, and the full-screen background
// layers. Each adds its components in its constructor and keeps them for
// the life of the scene; the scene names the batch that draws it.
//
// Hiding and showing is VNEntity::SetActive, which switches every component
// of the widget at once.
#pragma once

#include <cstdint>

#include "engine/audio/audio_source.hpp"
#include "engine/ecs/ecs.hpp"
#include "engine/render/particle_components.hpp"
#include "engine/render/render_components.hpp"
#include "game/batches/batch_slot.hpp"
#include "game/batches/box_emitter_component.hpp"
#include "game/batches/ui_components.hpp"

namespace DY {

inline constexpr const char* kButtonSound = "resources/Audio/SFX/SCI-FI-HIT_GEN-HDF-20685.wav";
inline constexpr const char* kCursorSound = "resources/Audio/SFX/COMPUTER-LAPTOP_GEN-HDF-08250.wav";

// What buttons and cursors share: transform, renderable (batch 0), sprite
// (layer 0), interactive state, an empty spark box, a signaler for compute
// batch 0 (idle), one click sound, and a target they glide to.
class DYMenuWidget : public VOREN::VNEntity {
public:
    VOREN::vec2 target{0.0f, 0.0f};
    float moveRate = 8.0f;

    // While the transform is active: a step of dt x moveRate of the way to
    // target, at depth 0.
    void MoveToTarget(float dt);

    VOREN::VNTransformComponent& Transform() const;
    VOREN::VNRenderableComponent& Renderable() const;
    VOREN::VNSpriteComponent& Sprite() const;
    DYInteractiveUIComponent& Interactive() const;
    DYBoxEmitterComponent& BoxEmitter() const;
    VOREN::VNComputeEmitterSignalerComponent& Signaler() const;
    const VOREN::VNAudioSourceComponent* Audio() const;

    std::int32_t State() const { return Interactive().state; }
    void SetState(std::int32_t state) const { Interactive().state = state; }
    void PlaySound() const; // the widget's one sound, as an effect

    // Set-up helpers: the one batch that draws it, its picture, and a place
    // it already stands at (position and target, depth 0).
    void SetBatch(DYBatchSlot slot) const;
    void SetLayer(float layer) const { Sprite().textureIndex = layer; }
    void PlaceAt(VOREN::vec2 position);
    VOREN::vec2 Position() const { return Transform().position; }
    VOREN::vec2 Scale() const { return Transform().scale; }

protected:
    explicit DYMenuWidget(const char* soundPath);
};

// Its sound is played when it is activated.
class DYMenuButton : public DYMenuWidget {
public:
    DYMenuButton();
};

// Its sound is played when the selection moves. selectedIndex is an item
// number of the cursor's menu group.
class DYCursor : public DYMenuWidget {
public:
    DYCursor();
    std::uint16_t selectedIndex = 0;
};

// transform; renderable (batch 3); slider; interactive state.
class DYUISlider : public VOREN::VNEntity {
public:
    DYUISlider();
    void SetValue(float v) const;
    float Value() const { return Slider().value; }

    VOREN::VNTransformComponent& Transform() const;
    VOREN::VNRenderableComponent& Renderable() const;
    DYSliderComponent& Slider() const;
    DYInteractiveUIComponent& Interactive() const;
    std::int32_t State() const { return Interactive().state; }
    void SetState(std::int32_t state) const { Interactive().state = state; }
};

// transform; sprite (layer 0); renderable (batch 0); dialog fade.
class DYUIDialog : public VOREN::VNEntity {
public:
    DYUIDialog();
    void FadeIn(float dt) const;
    void FadeOut(float dt) const;
    void Pulse(float dt) const;

    float Alpha() const { return Dialog().alpha; }
    void SetAlpha(float alpha) const { Dialog().alpha = alpha; }
    bool Done() const { return Dialog().done; }
    // Only the renderable: the picture stops being drawn, its fade stays.
    void SetShown(bool shown) const;
    bool Shown() const;

    void SetBatch(DYBatchSlot slot) const;
    void SetLayer(float layer) const { Sprite().textureIndex = layer; }

    VOREN::VNTransformComponent& Transform() const;
    VOREN::VNSpriteComponent& Sprite() const;
    VOREN::VNRenderableComponent& Renderable() const;
    DYUIDialogComponent& Dialog() const;
};

// A dialog placed at (x, y) at depth z, scaled, drawn by one batch layer.
void PlaceDialog(DYUIDialog& dialog, DYBatchSlot batch, float layer, VOREN::vec2 position, VOREN::vec2 scale,
                 float z = 0.0f);

// renderable (batch 2); transform at (0, 0.65), depth 0.3, scale (1.5, 0.3);
// logo animation values.
class DYMenuLogo : public VOREN::VNEntity {
public:
    DYMenuLogo();
    void Animate(float dt) const;
    DYLogoComponent& Logo() const;
    VOREN::VNRenderableComponent& Renderable() const;
};

// One layer of a backdrop or a full-screen still picture: renderable
// (batch 0), transform at (0, 0), depth -3, scale (3.8, 2.0), sprite layer 0.
class DYBackground : public VOREN::VNEntity {
public:
    DYBackground();
    VOREN::VNTransformComponent& Transform() const;
    VOREN::VNSpriteComponent& Sprite() const;
    VOREN::VNRenderableComponent& Renderable() const;
};

} // namespace DY
