// Menu group construction, visibility and selection.
#include "game/ui/menu_group.hpp"

using namespace VOREN;

namespace DY {

DYMenuGroup::DYMenuGroup(std::uint16_t sliderCount_, std::uint16_t buttonCount_)
    : sliderCount(sliderCount_),
      buttonCount(buttonCount_),
      sliders(std::make_unique<DYUISlider[]>(sliderCount_)),
      buttons(std::make_unique<DYMenuButton[]>(buttonCount_)),
      cursor(std::make_unique<DYCursor>()),
      itemCount(static_cast<std::uint16_t>(sliderCount_ + buttonCount_)) {}

// The cursor goes first, then the buttons, then the sliders.
DYMenuGroup::~DYMenuGroup() {
    cursor.reset();
    buttons.reset();
    sliders.reset();
}

void DYMenuGroup::SetActive(bool on) {
    for (std::uint16_t k = 0; k < sliderCount; ++k) sliders[k].SetActive(on);
    for (std::uint16_t k = 0; k < buttonCount; ++k) buttons[k].SetActive(on);
    cursor->SetActive(on);
    active = on;
}

DYMenuButton* DYMenuGroup::SelectedButton() const {
    const std::uint16_t i = cursor->selectedIndex;
    if (i < sliderCount || i >= itemCount) return nullptr;
    return &buttons[i - sliderCount];
}

void DYMenuGroup::UpdateSelection() {
    const std::uint16_t i = cursor->selectedIndex;

    // The cursor sits to the right of the selected item; beside a slider the
    // offset comes from button 0's width, so all rows line up.
    if (i < sliderCount) {
        const float offset = buttonCount > 0 ? buttons[0].Scale().x * 0.8f : 0.0f;
        const vec2 p = sliders[i].Transform().position;
        cursor->target = vec2(p.x + offset, p.y);
    } else if (i < itemCount) {
        const DYMenuButton& b = buttons[i - sliderCount];
        cursor->target = vec2(b.Position().x + b.Scale().x * 0.8f, b.Position().y);
    }

    for (std::uint16_t n = 0; n < itemCount; ++n) {
        const bool selected = n == i;
        if (n < sliderCount) {
            sliders[n].SetState(selected ? Selected : Idle);
        } else {
            const DYMenuButton& b = buttons[n - sliderCount];
            b.SetState(selected ? Selected : Idle);
            b.Signaler().signal = selected ? EmitEveryFrame : EmitterIdle;
        }
    }
}

} // namespace DY
