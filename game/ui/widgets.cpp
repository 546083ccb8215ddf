// Construction and behaviour of the widget entities.
#include "game/ui/widgets.hpp"

#include <algorithm>

#include "engine/audio/audio_system.hpp"
#include "game/ui/ui_operations.hpp"

using namespace VOREN;

namespace DY {
namespace {

// Every widget adds its components in its constructor; a lookup can only
// fail for an entity past the pools' capacity, which no scene builds.
template <typename T>
T& PartOf(EntityID id) {
    // Dereferences without a check, so the component must exist. The sound source is the exception
    // and goes through Audio, which returns a pointer.
    return *GetComponent<T>(id);
}

// Where a widget is drawn until its scene names its batch: the scene's
// first. The title logo is drawn where the main menu registers its batch,
// and a slider where the options screens first had theirs.
constexpr DYBatchSlot kFirstBatch{0};
constexpr DYBatchSlot kLogoBatch{2};
constexpr DYBatchSlot kSliderBatch{3};

} // namespace

// --- buttons and cursors ---------------------------------------------------

DYMenuWidget::DYMenuWidget(const char* soundPath) {
    AddComponent<VNTransformComponent>(id);
    AddComponent<VNRenderableComponent>(id, RenderableIn(kFirstBatch));
    AddComponent<VNSpriteComponent>(id, 0.0f);
    AddComponent<DYInteractiveUIComponent>(id);
    AddComponent<DYBoxEmitterComponent>(id);
    AddEmitterSignaler(id, 0);
    // The list has a single entry, which is the index 0 that PlaySound plays.
    audioSystem.AddAudioSource(id, {{soundPath, false}});
}

DYMenuButton::DYMenuButton() : DYMenuWidget(kButtonSound) {}

DYCursor::DYCursor() : DYMenuWidget(kCursorSound) {}

void DYMenuWidget::MoveToTarget(float dt) {
    VNTransformComponent& transform = Transform();
    // An inactive widget stays where it is but keeps its target, so it carries on gliding from the
    // same spot once active again.
    if (!transform.active) return;
    // Never past the target: a long frame (paused widgets move with the
    // unclamped frame time) would otherwise overshoot and swing ever wider.
    const float t = std::min(dt * moveRate, 1.0f);
    // Covers a share of the remaining gap, so the glide slows as it nears the target. At the
    // default rate of 8 a step of 0.016 s gives t = 0.128 and leaves 0.872 of the gap; from 0.125
    // s upwards t is 1 and the widget lands on the target.
    const float x = transform.position.x + (target.x - transform.position.x) * t;
    const float y = transform.position.y + (target.y - transform.position.y) * t;
    // Writes depth 0 on each step, so any other depth given to the widget is lost once it moves.
    transform.SetPosition(x, y, 0.0f);
}

// These accessors are const yet return mutable references, because the data belongs to the
// component looked up by id and not to the widget object. A const widget can therefore still be
// changed through them.
VNTransformComponent& DYMenuWidget::Transform() const { return PartOf<VNTransformComponent>(id); }
VNRenderableComponent& DYMenuWidget::Renderable() const { return PartOf<VNRenderableComponent>(id); }
VNSpriteComponent& DYMenuWidget::Sprite() const { return PartOf<VNSpriteComponent>(id); }
DYInteractiveUIComponent& DYMenuWidget::Interactive() const { return PartOf<DYInteractiveUIComponent>(id); }
DYBoxEmitterComponent& DYMenuWidget::BoxEmitter() const { return PartOf<DYBoxEmitterComponent>(id); }
VNComputeEmitterSignalerComponent& DYMenuWidget::Signaler() const {
    return PartOf<VNComputeEmitterSignalerComponent>(id);
}
// Returns the lookup's raw pointer, which may be null; callers must test it as PlaySound does.
const VNAudioSourceComponent* DYMenuWidget::Audio() const { return GetComponent<VNAudioSourceComponent>(id); }

void DYMenuWidget::PlaySound() const {
    if (const VNAudioSourceComponent* audio = Audio()) audio->Play(0);
}

void DYMenuWidget::SetBatch(DYBatchSlot slot) const { DrawOnlyIn(Renderable(), slot); }

// Sets the target along with the position. With the position alone, the next MoveToTarget would
// glide the widget back towards its old target.
void DYMenuWidget::PlaceAt(vec2 position) {
    Transform().SetPosition(position.x, position.y, 0.0f);
    target = position;
}

// --- sliders -----------------------------------------------------------------

DYUISlider::DYUISlider() {
    AddComponent<VNTransformComponent>(id);
    AddComponent<VNRenderableComponent>(id, RenderableIn(kSliderBatch));
    AddComponent<DYSliderComponent>(id);
    AddComponent<DYInteractiveUIComponent>(id);
}

// The DY:: is needed: inside the class the member SetValue hides the free function of the same
// name, and an unqualified call with two arguments would not compile.
void DYUISlider::SetValue(float v) const { DY::SetValue(Slider(), v); }

VNTransformComponent& DYUISlider::Transform() const { return PartOf<VNTransformComponent>(id); }
VNRenderableComponent& DYUISlider::Renderable() const { return PartOf<VNRenderableComponent>(id); }
DYSliderComponent& DYUISlider::Slider() const { return PartOf<DYSliderComponent>(id); }
DYInteractiveUIComponent& DYUISlider::Interactive() const { return PartOf<DYInteractiveUIComponent>(id); }

// --- dialogs -----------------------------------------------------------------

DYUIDialog::DYUIDialog() {
    AddComponent<VNTransformComponent>(id);
    AddComponent<VNSpriteComponent>(id, 0.0f);
    AddComponent<VNRenderableComponent>(id, RenderableIn(kFirstBatch));
    AddComponent<DYUIDialogComponent>(id);
}

// Each of these three forwards to the free function of the same name, qualified for the same
// reason as in the slider. They can be const because alpha and done live in the dialog component.
void DYUIDialog::FadeIn(float dt) const { DY::FadeIn(Dialog(), dt); }
void DYUIDialog::FadeOut(float dt) const { DY::FadeOut(Dialog(), dt); }
void DYUIDialog::Pulse(float dt) const { DY::Pulse(Dialog(), dt); }

void DYUIDialog::SetShown(bool shown) const { Renderable().active = shown; }
bool DYUIDialog::Shown() const { return Renderable().active; }
void DYUIDialog::SetBatch(DYBatchSlot slot) const { DrawOnlyIn(Renderable(), slot); }

VNTransformComponent& DYUIDialog::Transform() const { return PartOf<VNTransformComponent>(id); }
VNSpriteComponent& DYUIDialog::Sprite() const { return PartOf<VNSpriteComponent>(id); }
VNRenderableComponent& DYUIDialog::Renderable() const { return PartOf<VNRenderableComponent>(id); }
DYUIDialogComponent& DYUIDialog::Dialog() const { return PartOf<DYUIDialogComponent>(id); }

// Leaves alpha, done and the shown flag alone, so a dialog can be placed again in the middle of a
// fade without restarting it.
void PlaceDialog(DYUIDialog& dialog, DYBatchSlot batch, float layer, vec2 position, vec2 scale, float z) {
    dialog.SetBatch(batch);
    dialog.SetLayer(layer);
    dialog.Transform().SetPosition(position.x, position.y, z);
    dialog.Transform().SetScale(scale.x, scale.y);
}

// --- logo --------------------------------------------------------------------

DYMenuLogo::DYMenuLogo() {
    AddComponent<VNRenderableComponent>(id, RenderableIn(kLogoBatch));
    VNTransformComponent* transform = AddComponent<VNTransformComponent>(id);
    // The pointer is tested before use, so if no transform could be added the placement is skipped
    // and construction still goes on to the logo's own values.
    if (transform) {
        transform->SetPosition(0.0f, 0.65f, 0.3f);
        transform->SetScale(1.5f, 0.3f);
    }
    AddComponent<DYLogoComponent>(id);
}

void DYMenuLogo::Animate(float dt) const { DY::Animate(Logo(), dt); }
DYLogoComponent& DYMenuLogo::Logo() const { return PartOf<DYLogoComponent>(id); }
VNRenderableComponent& DYMenuLogo::Renderable() const { return PartOf<VNRenderableComponent>(id); }

// --- backgrounds -------------------------------------------------------------

DYBackground::DYBackground() {
    AddComponent<VNRenderableComponent>(id, RenderableIn(kFirstBatch));
    VNTransformComponent* transform = AddComponent<VNTransformComponent>(id);
    if (transform) {
        transform->SetPosition(0.0f, 0.0f, -3.0f);
        // The replays scene gives its layers their own depth and texture but sets no scale, so its
        // backdrop relies on this size; changing it here resizes that screen too.
        transform->SetScale(3.8f, 2.0f);
    }
    AddComponent<VNSpriteComponent>(id, 0.0f);
}

VNTransformComponent& DYBackground::Transform() const { return PartOf<VNTransformComponent>(id); }
VNSpriteComponent& DYBackground::Sprite() const { return PartOf<VNSpriteComponent>(id); }
VNRenderableComponent& DYBackground::Renderable() const { return PartOf<VNRenderableComponent>(id); }

} // namespace DY
